/*
 * Reads values out of parsed JSON while tracking where each one sits, so that a failed check can
 * name the file and the exact place. Indexing makes a child cursor with a longer pointer, and the
 * getters without a key check the type before converting. The getters with a key combine has,
 * indexing and those checks, so the fallback stands in for an absent member, while a present one
 * of the wrong type, null included, still throws.
 */
#include "engine/io/json_cursor.hpp"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/load_error.hpp"

namespace gf {

// Works in one pass, so the "~" it writes is not escaped again: "a/b~c" becomes "a~1b~0c".
std::string escapePointer(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

namespace {

std::string formatNumber(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

} // namespace

JsonCursor::JsonCursor(const nlohmann::json& value, std::string file, std::string pointer)
    : m_value(&value), m_file(std::move(file)), m_pointer(std::move(pointer)) {}

void JsonCursor::fail(const std::string& message) const {
  throw LoadError(m_file, m_pointer.empty() ? "/" : m_pointer, message);
}

void JsonCursor::expectObject() const {
  if (!m_value->is_object()) fail("expected an object");
}

void JsonCursor::expectKeys(std::initializer_list<std::string_view> allowed) const {
  expectObject();
  for (const auto& [key, value] : m_value->items()) {
    bool known = false;
    for (std::string_view a : allowed)
      known = known || a == key;
    // Failing through the child cursor puts the unknown key itself in the reported pointer.
    // Allowed keys that are absent are not reported here.
    if (!known) (*this)[key].fail("unknown key '" + key + "'");
  }
}

// Gives false on a value that is not an object, so the getters with a key return their fallback
// there instead of throwing.
bool JsonCursor::has(std::string_view key) const {
  return m_value->is_object() && m_value->contains(key);
}

JsonCursor JsonCursor::operator[](std::string_view key) const {
  if (!m_value->is_object()) fail("expected an object");
  const std::string at = m_pointer + "/" + escapePointer(key);
  auto it = m_value->find(key);
  // The value passed here is only a placeholder, since fail uses just the file and pointer: a
  // missing "b" under "/a" is reported at "/a/b".
  if (it == m_value->end()) JsonCursor(*m_value, m_file, at).fail("missing");
  return JsonCursor(*it, m_file, at);
}

JsonCursor JsonCursor::operator[](std::size_t index) const {
  return JsonCursor(m_value->at(index), m_file, m_pointer + "/" + std::to_string(index));
}

std::size_t JsonCursor::size() const {
  if (!m_value->is_array()) fail("expected an array");
  return m_value->size();
}

float JsonCursor::number() const {
  if (!m_value->is_number()) fail("expected a number");
  const float v = m_value->get<float>();
  // Checked after the conversion, because a valid JSON number such as 1e300 becomes infinite as a
  // float.
  if (!std::isfinite(v)) fail("expected a finite number");
  return v;
}

float JsonCursor::number(float min, float max) const {
  const float v = number();
  if (v < min || v > max)
    fail("expected a number from " + formatNumber(min) + " to " + formatNumber(max) + ", not " +
         formatNumber(v));
  return v;
}

int JsonCursor::integer() const {
  // A number written as 3.0 is stored as floating point and is rejected too.
  if (!m_value->is_number_integer()) fail("expected an integer");
  // The wider type lets 2147483648 be caught by the range check before it is narrowed to int.
  const long long v = m_value->get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    fail("integer out of range");
  return static_cast<int>(v);
}

bool JsonCursor::boolean() const {
  if (!m_value->is_boolean()) fail("expected true or false");
  return m_value->get<bool>();
}

std::string JsonCursor::string() const {
  if (!m_value->is_string()) fail("expected a string");
  return m_value->get<std::string>();
}

float JsonCursor::number(std::string_view key, float fallback) const {
  return has(key) ? (*this)[key].number() : fallback;
}

float JsonCursor::number(std::string_view key, float fallback, float min, float max) const {
  return has(key) ? (*this)[key].number(min, max) : fallback;
}

bool JsonCursor::boolean(std::string_view key, bool fallback) const {
  return has(key) ? (*this)[key].boolean() : fallback;
}

// A member that is present but empty is returned as it is, not replaced by the fallback.
std::string JsonCursor::string(std::string_view key, std::string fallback) const {
  return has(key) ? (*this)[key].string() : fallback;
}

} // namespace gf
