#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/load_error.hpp"

namespace gf {

/// Deepest nesting of arrays and objects that a content file may have. Deeper files are refused
/// before they are parsed, so no reader, copy or dump recurses without bound.
inline constexpr int kMaxJsonDepth = 1024;

/// Reads and parses a JSON file; throws `LoadError` with the file and the line and column of a
/// syntax error, a number JSON cannot hold (1e400) or nesting deeper than `kMaxJsonDepth`, or
/// "cannot read the file".
nlohmann::json readJsonFile(const std::filesystem::path& path);
/// Parses `text` that came from `file` (for messages).
nlohmann::json parseJson(const std::string& text, const std::string& file);

/// A JSON error met while reading a parsed `file` (a value of another type, an index out of
/// range) as the file's `LoadError`. Readers catch `nlohmann::json::exception` at their top and
/// throw this, so no library error escapes a loader.
LoadError jsonError(const std::string& file, const nlohmann::json::exception& e);

/// Runs `read`, a reader of the parsed `file`, turning a JSON error that escapes it into
/// `jsonError`.
template <class Read> auto readingJson(const std::string& file, Read&& read) {
  try {
    return read();
  } catch (const nlohmann::json::exception& e) {
    throw jsonError(file, e);
  }
}

} // namespace gf
