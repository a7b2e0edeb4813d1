/*
 * Compares the `portable` printer and reader with the standard ones: printed floats must read back
 * bit for bit, short values must print as short decimals, and both readers must agree on
 * well-formed and malformed texts. The generated floats come from a fixed sequence, so every run
 * tests the same values.
 */
#include "engine/core/float_chars.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// The portable float text serves the web build; here it is held to the standard library's.

namespace gf {
namespace {

std::string portableText(float value) {
  char text[kFloatCharsMax];
  return std::string(text, portable::floatToChars(text, text + sizeof text, value));
}

// Floats spread over the whole finite range: every sign and exponent, varied mantissas.
std::vector<float> spreadFloats() {
  std::vector<float> values;
  std::uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    // The product wraps modulo 2^32. With an odd increment and a multiplier one above a multiple
    // of four, no state repeats within the 20000 steps. States whose bits form an infinity or NaN
    // are dropped below.
    state = state * 1664525u + 1013904223u;
    const float f = std::bit_cast<float>(state);
    if (std::isfinite(f)) values.push_back(f);
  }
  for (float f : {0.1f, 0.2f, 1.0f / 3.0f, 7.038531e-26f, 16777216.0f, 1e-38f, 3.4028235e38f,
                  std::numeric_limits<float>::denorm_min(), -2.5f})
    values.push_back(f);
  return values;
}

TEST(PortableFloatChars, PrintedFloatsReadBackExactly) {
  for (float value : spreadFloats()) {
    const std::string text = portableText(value);
    float standard = 0; // read by the standard library itself
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), standard);
    ASSERT_EQ(ec, std::errc()) << text;
    // `from_chars` stops at the first character it cannot use, so success alone would not show
    // that the whole text is a number.
    ASSERT_EQ(ptr, text.data() + text.size()) << text;
    // Bits are compared because `==` would take -0 for 0.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(standard), std::bit_cast<std::uint32_t>(value)) << text;
    float portable = 0;
    ASSERT_TRUE(portable::floatFromChars(text, portable)) << text;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(portable), std::bit_cast<std::uint32_t>(value)) << text;
  }
}

TEST(PortableFloatChars, PrintsShortDecimalsForShortFloats) {
  // The saved-progress file stays readable: a float typed as 0.1 is written as 0.1.
  for (float value : {0.1f, 2.5f, -0.75f, 100.0f, 1e-3f}) {
    char text[kFloatCharsMax];
    const std::string standardText(text, std::to_chars(text, text + sizeof text, value).ptr);
    // Reading both texts as doubles exposes surplus digits: 0.100000001 is the same float as 0.1
    // but a different double.
    double fromPortable = 0;
    ASSERT_TRUE(floatFromChars(portableText(value), fromPortable)) << portableText(value);
    double fromStandard = 0;
    ASSERT_TRUE(floatFromChars(standardText, fromStandard)) << standardText;
    EXPECT_EQ(fromPortable, fromStandard) << portableText(value) << " vs " << standardText;
  }
}

TEST(PortableFloatChars, ReadsWhatTheStandardReaderReads) {
  const char* texts[] = {
      "0.1", "-2.5e3", "1e40", "1e-50", "abc",   "",      " 1",
      "+1",  "1.5x",   "0x10", "inf",   "-inf",  "nan",   "3.4028235e38",
      "1e",  ".5",     "5.",   "-",     "1e+05", "00012", "1.0 ",
      "1,5", "-0",     "2e-3", "INF",   "1..2",  "--1",   "123456789012345678901234567890"};
  for (const char* text : texts) {
    for (int asDouble = 0; asDouble < 2; ++asDouble) {
      // The outputs are compared after failed reads too, and no text holds -7, so a difference in
      // what a failed read leaves behind shows up.
      double standard = -7, portable = -7;
      bool standardOk = false, portableOk = false;
      if (asDouble) {
        standardOk = floatFromChars(text, standard);
        portableOk = portable::floatFromChars(text, portable);
      } else {
        // A text can fit one type and not the other: 1e40 is a valid double but too large for a
        // float.
        float s = -7, p = -7;
        standardOk = floatFromChars(text, s);
        portableOk = portable::floatFromChars(text, p);
        standard = s;
        portable = p;
      }
      EXPECT_EQ(portableOk, standardOk) << '"' << text << "\" as double " << asDouble;
      if (std::isnan(standard))
        EXPECT_TRUE(std::isnan(portable)) << text;
      else
        EXPECT_EQ(portable, standard) << '"' << text << "\" as double " << asDouble;
    }
  }
}

} // namespace
} // namespace gf
