#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gf {

/// `key` as one token of a JSON pointer ("~" and "/" escaped).
std::string escapePointer(std::string_view key);

/// A place in a parsed content file: a JSON value with its file name and JSON pointer, so that
/// asset readers can check shapes and report a bad value as `LoadError(file, pointer, what)`.
/// Cursors are cheap views; the JSON they point into must outlive them.
class JsonCursor {
public:
  JsonCursor(const nlohmann::json& value, std::string file, std::string pointer = "");

  const nlohmann::json& value() const { return *m_value; }
  const std::string& file() const { return m_file; }
  /// The JSON pointer of this value ("" for the document).
  const std::string& pointer() const { return m_pointer; }

  /// Throws `LoadError` at this place.
  [[noreturn]] void fail(const std::string& message) const;

  /// Throws `LoadError` unless this is an object.
  void expectObject() const;
  /// Checks that this is an object whose keys are all among `allowed`.
  void expectKeys(std::initializer_list<std::string_view> allowed) const;
  bool has(std::string_view key) const;
  /// The member `key`; throws `LoadError` when this is not an object or `key` is missing.
  JsonCursor operator[](std::string_view key) const;
  /// The element `index` of an array (see `size`).
  JsonCursor operator[](std::size_t index) const;
  /// The number of elements; throws `LoadError` when this is not an array.
  std::size_t size() const;

  float number() const;
  /// A number in [min, max].
  float number(float min, float max) const;
  int integer() const;
  bool boolean() const;
  std::string string() const;

  /// The member `key` read with the getter above, or `fallback` when it is missing.
  float number(std::string_view key, float fallback) const;
  float number(std::string_view key, float fallback, float min, float max) const;
  bool boolean(std::string_view key, bool fallback) const;
  std::string string(std::string_view key, std::string fallback) const;

private:
  const nlohmann::json* m_value;
  std::string m_file;
  std::string m_pointer;
};

} // namespace gf
