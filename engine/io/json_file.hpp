#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace gf {

/// Reads and parses a JSON file; throws `LoadError` with the file and the line and column of a
/// syntax error, or "cannot read the file".
nlohmann::json readJsonFile(const std::filesystem::path& path);
/// Parses `text` that came from `file` (for messages).
nlohmann::json parseJson(const std::string& text, const std::string& file);

} // namespace gf
