/*
 * Draws long sequences from seeded generators and checks the bounds they keep, the values they
 * reach and that equal seeds repeat.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.hpp"

namespace gf {
namespace {

TEST(Random, IntegersStayInTheHalfOpenRangeAndReachBothEnds) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(r.range(4, 4), 4) << "an empty range yields its minimum";
  EXPECT_EQ(r.range(5, 1), 5);
}

TEST(Random, FloatsIncludeBothEnds) {
  Random r(3);
  // Each starts at the opposite end, so the first draw replaces both.
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    const float v = r.range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Uniform draws put about 20 of the 200000 within 1e-4 of each end.
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1 - 1e-4f);
  EXPECT_FLOAT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const float x = a.range(-5.0f, 5.0f);
    EXPECT_EQ(x, b.range(-5.0f, 5.0f));
    // |= has no short circuit, so the third generator also draws on each pass.
    differs |= x != c.range(-5.0f, 5.0f);
  }
  EXPECT_TRUE(differs);
}

} // namespace
} // namespace gf
