#include "engine/core/float_chars.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace gf::portable {
namespace {

// strtod's grammar is wider than from_chars': it skips blanks and takes '+' and hexadecimal.
bool fromCharsGrammar(std::string_view text) {
  if (text.empty()) return false;
  const char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
  if (first != '.' && first != 'i' && first != 'I' && first != 'n' && first != 'N' &&
      (first < '0' || first > '9'))
    return false;
  return text.find_first_of("xX") == std::string_view::npos;
}

template <class T> bool read(std::string_view text, T& out, T (*reader)(const char*, char**)) {
  if (!fromCharsGrammar(text)) return false;
  const std::string terminated(text); // the C reader needs a terminator
  char* end = nullptr;
  errno = 0;
  const T value = reader(terminated.c_str(), &end);
  if (end != terminated.c_str() + terminated.size()) return false;
  // ERANGE also flags subnormal results, which from_chars reads; it refuses only overflow and
  // numbers too small for anything but zero.
  if (errno == ERANGE && (std::isinf(value) || value == 0)) return false;
  out = value;
  return true;
}

} // namespace

char* floatToChars(char* first, char* last, float value) {
  return nlohmann::detail::to_chars(first, last, value);
}

bool floatFromChars(std::string_view text, float& out) { return read(text, out, std::strtof); }

bool floatFromChars(std::string_view text, double& out) { return read(text, out, std::strtod); }

} // namespace gf::portable
