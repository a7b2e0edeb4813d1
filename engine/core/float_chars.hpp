#pragma once

#include <charconv>
#include <cstddef>
#include <string_view>

// Exact float text both ways. Standard libraries without floating-point std::to_chars and
// std::from_chars (the web build's) use the portable versions below; everywhere else the
// standard ones serve.

namespace gf {

/// Room that `floatToChars` needs at most.
constexpr std::size_t kFloatCharsMax = 32;

namespace portable {

/// As `gf::floatToChars`, without floating-point std::to_chars: the JSON library's
/// round-trip printer.
char* floatToChars(char* first, char* last, float value);

/// As `gf::floatFromChars`, without floating-point std::from_chars: the C library's reader,
/// held to from_chars' grammar (no leading blanks, no '+', no hexadecimal).
bool floatFromChars(std::string_view text, float& out);
bool floatFromChars(std::string_view text, double& out);

} // namespace portable

/// Writes the shortest decimal that reads back as the finite `value` into [first, last), which
/// holds at least `kFloatCharsMax` characters. Returns the end of the text (no terminator).
inline char* floatToChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value).ptr;
#else
  return portable::floatToChars(first, last, value);
#endif
}

/// Reads all of `text` as one decimal number, rounded to the nearest value of `T` (float or
/// double). Returns false, leaving `out` as it was, when the text is anything else or the number
/// is out of range.
template <class T> bool floatFromChars(std::string_view text, T& out) {
#if defined(__cpp_lib_to_chars)
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
#else
  return portable::floatFromChars(text, out);
#endif
}

} // namespace gf
