#include "game/motion/smooth_damp.hpp"

#include <gtest/gtest.h>

#include "tests/support/case_name.hpp"
#include <cmath>
#include <string>

namespace {

// The running speed: the smoothing is fed its own velocity state as the current value.
struct Running {
  float velocityX = 0;
  float step(float target) { return motion::smoothDamp(velocityX, target, velocityX, 0.8f, 0.02f); }
};

TEST(SmoothDamp, RunningSettlesBelowTheTargetSpeed) {
  Running run;
  float r = 0;
  for (int i = 0; i < 300; ++i)
    r = run.step(8);
  EXPECT_NEAR(r, 4.5086f, 1e-3f);
  EXPECT_NEAR(r * 1.1f, 4.9594f, 1e-3f); // the air multiplier
}

TEST(SmoothDamp, ReachesNinetyNinePercentWithinTwentySteps) {
  Running settled;
  float final = 0;
  for (int i = 0; i < 300; ++i)
    final = settled.step(8);
  Running run;
  float r = 0;
  for (int i = 0; i < 20; ++i)
    r = run.step(8);
  EXPECT_GE(r, 0.99f * final);
}

TEST(SmoothDamp, DropsBelowOneHundredthTwentySevenStepsAfterRelease) {
  Running run;
  for (int i = 0; i < 300; ++i)
    run.step(8);
  int steps = 0;
  float r = 1;
  while (std::abs(r) >= 0.01f && steps < 100) {
    r = run.step(0);
    ++steps;
  }
  EXPECT_EQ(steps, 27);
}

TEST(SmoothDamp, MirrorsForTheLeft) {
  Running right, left;
  for (int i = 0; i < 50; ++i)
    EXPECT_FLOAT_EQ(left.step(-8), -right.step(8));
}

TEST(SmoothDamp, AnOvershootLandsOnTheTargetAndStops) {
  float velocity = 50; // carried far past the target within one step
  const float r = motion::smoothDamp(0.9f, 1.0f, velocity, 0.1f, 0.02f);
  EXPECT_EQ(r, 1.0f);
  EXPECT_EQ(velocity, 0.0f);
}

TEST(SmoothDamp, AZeroSmoothTimeStaysFinite) {
  float velocity = 0;
  const float r = motion::smoothDamp(0, 8, velocity, 0, 0.02f);
  EXPECT_TRUE(std::isfinite(r));
  EXPECT_TRUE(std::isfinite(velocity));
}

using gftest::PrintTo;

struct VectorCase {
  const char* name;
  gf::Vec3 from, velocity;
  bool lands; // the step passes the target as a whole and lands on it
};

class SmoothDampVector : public ::testing::TestWithParam<VectorCase> {};

// y alone would pass its target in the first case; the point as a whole does not.
TEST_P(SmoothDampVector, PassingTheTargetIsJudgedOnTheWholeVector) {
  const VectorCase c = GetParam();
  const gf::Vec3 target{1, 1, 0};
  gf::Vec3 velocity = c.velocity;
  const gf::Vec3 r = motion::smoothDamp(c.from, target, velocity, 0.3f, 0.02f);
  if (c.lands) {
    EXPECT_EQ(r, target);
    EXPECT_EQ(velocity, gf::Vec3{});
    return;
  }
  EXPECT_LT(r.x, 1.0f);
  EXPECT_GT(r.y, 1.0f) << "y goes on past its target with the rest of the point";
  EXPECT_NE(velocity.y, 0.0f);
  float y = c.velocity.y;
  EXPECT_NE(r.y, motion::smoothDamp(c.from.y, target.y, y, 0.3f, 0.02f)) << "not per axis";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmoothDampVector,
    ::testing::Values(VectorCase{"oneAxisAhead", {0, 0.99f, 0}, {0, 5, 0}, false},
                      VectorCase{"wholePointPasses", {0.99f, 0.99f, 0}, {50, 50, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
