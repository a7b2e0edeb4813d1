/*
 * Checks how the character rides, leaves and drops through platforms, and how a jump pad throws
 * it. Riding shows as parenting: the character's transform hangs under the platform that carries
 * it and is a root again once let go. Tilted starts its tests aboard a platform already turned by
 * 20 degrees. The drop tests swipe downward and read the platforms' rotational offset, while Pad
 * repeats one landing test over a table of tag, mass and expected speed.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/physics.hpp"
#include "tests/dash/dash_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace {

// Gives the turn about z as a signed angle, so that a small turn the other way reads as slightly
// negative: 350 becomes -10, while 180 stays 180.
float angleZ(gf::Quat q) {
  const float z = q.eulerAngles().z;
  return z > 180 ? z - 360 : z;
}

class Platforms : public dashtest::Level {
public:
  void SetUp() override { frames(1); }
  bool carriedBy(const std::string& name) {
    return carried().parent() && carried().parent()->object().name() == name;
  }
  /// Runs frames until the character rides `name` (at most 20).
  void boardOnto(const std::string& name) {
    // The condition is tested before each frame, so no frame runs if the character already rides
    // the platform.
    for (int i = 0; i < 20 && !carriedBy(name); ++i)
      frames(1);
    // A failed ASSERT returns from this helper only; a test body that called it still goes on.
    ASSERT_TRUE(carriedBy(name));
  }
};

TEST_F(Platforms, TheLiftCarriesTheCharacterAndLetsItGoWhereItIs) {
  gf::Transform& lift = object("Lift").transform();
  place(lift.position().xy() + gf::Vec2{0, 0.7f});
  boardOnto("Lift");
  const float offset = carried().position().x - lift.position().x;
  const float liftStart = lift.position().x;
  frames(50);
  // Fifty frames are one second, in which the lift must move nearly 2 units to the right with the
  // character keeping its offset.
  EXPECT_GT(lift.position().x - liftStart, 1.9f);
  EXPECT_NEAR(carried().position().x - lift.position().x, offset, 0.01f);

  // Jump off: out of the trigger it is a root again, at the same place.
  hero().Jump();
  gf::Vec3 before = carried().position();
  for (int i = 0; i < 30 && carriedBy("Lift"); ++i) {
    // Taken before each frame, so after the loop it holds the last place seen while still riding.
    // The 0.3 allowed below leaves room for one frame of the jump, but not for a jump to some
    // other place.
    before = carried().position();
    frames(1);
  }
  ASSERT_EQ(carried().parent(), nullptr);
  EXPECT_LT(gf::Vec2::distance(carried().position().xy(), before.xy()), 0.3f);
}

class Tilted : public Platforms {
public:
  static constexpr float kTilt = 20;

  void SetUp() override {
    Platforms::SetUp();
    body().setGravityScale(0); // it stays where it is put on the slope
    place(object("Tilter").transform().position().xy() + gf::Vec2{0, 0.7f});
    boardOnto("Tilter");
    // Turned only once the character is aboard, so the tilt reaches it through its parent.
    object("Tilter").transform().setRotation(gf::Quat::axisAngle({0, 0, 1}, kTilt));
    frames(1);
    ASSERT_NEAR(angleZ(carried().rotation()), kTilt, 1e-3f);
  }
  /// Moves the character out of the platform's trigger and runs the frame that lets it go.
  void leave() {
    place({60, 12});
    frames(1);
    ASSERT_EQ(carried().parent(), nullptr);
  }
};

TEST_F(Tilted, LeavingKeepsTheTiltThenStraightensOverOneSecond) {
  leave();
  EXPECT_NEAR(angleZ(carried().rotation()), kTilt, 1e-3f)
      << "the world tilt at the moment of leaving";
  std::vector<float> angles;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    angles.push_back(angleZ(carried().localRotation()));
  }
  for (std::size_t i = 1; i < angles.size(); ++i)
    EXPECT_LE(angles[i], angles[i - 1]);
  // Halfway through the second it is tilted half as much.
  EXPECT_NEAR(angles[24], kTilt / 2, 0.05f);
  // Index 47 is the 48th frame, 0.96 s in. At 20 / 50 = 0.4 degrees a frame about 0.8 are left, so
  // a turn that ends early fails here; the last check wants exactly no rotation after the full
  // second.
  EXPECT_GT(angles[47], 0.1f);
  EXPECT_EQ(carried().localRotation(), gf::Quat{});
}

TEST_F(Tilted, BoardingAgainWithinTheSecondStraightensItOnThePlatform) {
  leave();
  // After 0.2 s about 16 of the 20 degrees are left, so the reset is still running when the
  // character boards again.
  frames(10);
  gf::Transform& tilter = object("Tilter").transform();
  // The 0.7 is measured along the platform's own up direction, since straight up in the world
  // would miss the spot above its centre on the slope.
  place((tilter.position() + tilter.rotation().rotate({0, 0.7f, 0})).xy());
  boardOnto("Tilter");
  frames(60);
  // The running reset went on with the local rotation, now relative to the platform.
  EXPECT_EQ(carried().localRotation(), gf::Quat{});
  EXPECT_NEAR(angleZ(carried().rotation()), kTilt, 1e-3f);
}

TEST_F(Platforms, ADownwardSwipeDropsThroughAndThePlatformHoldsAgainFromAbove) {
  // The body rests 0.5 above what it stands on: 3.1 + 0.5 = 3.6 on this platform and 0.5 on the
  // ground.
  place({-40, 3.6f});
  frames(10);
  ASSERT_TRUE(hero().IsGrounded());
  // The swipe is spelled out instead of calling swipeDown() so that the offset can be read while
  // the finger is still down.
  touch(0, "down", {900, 600});
  frames(1);
  touch(0, "move", {900, 500});
  frames(1);
  EXPECT_EQ(effector("DropA").rotationalOffset, 180.0f);

  // It falls through; off the ground, the platform is solid from above again.
  touch(0, "up");
  bool closedInTheAir = false;
  for (int i = 0; i < 100; ++i) {
    frames(1);
    // Overwritten in each airborne frame, so the value left is that of the last frame before
    // landing.
    if (!hero().IsGrounded()) closedInTheAir = effector("DropA").rotationalOffset == 0;
  }
  EXPECT_TRUE(closedInTheAir);
  EXPECT_NEAR(body().position().y, 0.5f, 0.03f) << "landed on the ground below";

  // Passed from below, it stands on the platform again.
  body().setVelocity({0, 15});
  frames(100);
  EXPECT_NEAR(body().position().y, 3.6f, 0.03f);
  EXPECT_TRUE(hero().IsGrounded());
}

TEST_F(Platforms, ASwipeInTheAirIsUndoneInTheSameFrame) {
  place({-40, 9});
  swipeDown();
  EXPECT_EQ(effector("DropA").rotationalOffset, 0.0f);
  frames(100);
  EXPECT_NEAR(body().position().y, 3.6f, 0.03f);
}

TEST_F(Platforms, ASwipeOnOtherGroundOpensEveryDropPlatformUntilTheNextTakeOff) {
  swipeDown();
  frames(30);
  EXPECT_EQ(effector("DropA").rotationalOffset, 180.0f);
  EXPECT_EQ(effector("DropB").rotationalOffset, 180.0f);
  hero().Jump();
  frames(3);
  EXPECT_EQ(effector("DropA").rotationalOffset, 0.0f);
  EXPECT_EQ(effector("DropB").rotationalOffset, 0.0f);
}

using gftest::PrintTo;

struct PadCase {
  const char* name;
  const char* tag;
  // Divides the pad's impulse: the table expects a speed of 20 at mass 1 and 10 at mass 2.
  float mass;
  float bounce; // the vertical speed right after each bounce; 0: no bounce
};

class Pad : public Platforms, public ::testing::WithParamInterface<PadCase> {};

TEST_P(Pad, EveryLandingAddsTheImpulseAndPlaysTheSound) {
  const PadCase& c = GetParam();
  object("Player1").setTag(c.tag);
  body().setMass(c.mass);
  place({-20, 3});
  gf::AudioSource& jump = sound("JumpPad");
  std::vector<float> bounces;
  float previous = 0;
  for (int i = 0; i < 150; ++i) {
    frames(1);
    const float vy = body().velocity().y;
    // Counts a bounce only in the frame where the upward speed passes 5, so one bounce spread over
    // many rising frames is recorded once.
    if (vy > 5 && previous <= 5) {
      bounces.push_back(vy);
      EXPECT_TRUE(jump.isPlaying());
      EXPECT_LT(jump.time(), 0.05f) << "started again at this bounce";
    }
    previous = vy;
  }
  if (c.bounce == 0) {
    EXPECT_TRUE(bounces.empty());
    return;
  }
  ASSERT_GE(bounces.size(), 2u);
  for (float vy : bounces)
    EXPECT_NEAR(vy, c.bounce, 0.7f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pad,
                         ::testing::Values(PadCase{"player", "Player", 1, 20},
                                           PadCase{"heavyPlayer", "Player", 2, 10},
                                           PadCase{"notThePlayer", "Untagged", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
