/*
 * Checks the dash from input to effect: a key or the on-screen button starts it, physics steps
 * push the body, and a cooldown dims the icon until the next dash may start. The fixture makes the
 * physics step as long as a frame, so results can be stated as frame counts and compared exactly.
 * With the key, one frame starts the dash, 16 push and a 17th ends it; the button's press does the
 * starting step itself, so its first frame already pushes.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animation_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera_shake.hpp"
#include "engine/render/trail_emitter.hpp"
#include "engine/ui/image.hpp"
#include "tests/dash/dash_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace {

/// Frames of 1/64 s, one physics step each: every time in these tests is exact in binary, so
/// the dash (0.25 s = 16 frames) and the cooldown (2 s = 128 frames) end on known frames.
constexpr float kFrame = 1.0f / 64;
constexpr int kDashFrames = 16;
constexpr int kCooldownFrames = 128;

class Dash : public dashtest::Level {
public:
  // The fixed step has to match the frame length before any frame runs, or frames and physics
  // steps would not pair up. The frame after it lets the character register the ground.
  void SetUp() override {
    engine.time().setFixedDeltaTime(kFrame);
    frame();
    ASSERT_TRUE(hero().IsGrounded());
  }
  void frame() { frames(1, kFrame); }

  /// Runs `n` frames from rest and tells, for each, whether it pushed: the body is stopped
  /// before every frame, so only a push leaves it moving at the dash speed.
  std::vector<float> pushes(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
      body().setVelocity({0, 0});
      frame();
      const gf::Vec2 v = body().velocity();
      // The comparison is exact: a frame counts as a push only at full dash speed with no vertical
      // movement. The sign of v.x is kept to tell left from right, and other frames give 0.
      out.push_back(std::abs(v.x) == dash().dashSpeed && v.y == 0 ? v.x : 0.0f);
    }
    return out;
  }
  /// Frames run until the dash is over (at most `limit`).
  int framesUntilTheEnd(int limit = 100) {
    // Counts from 1, so a dash that ends in the first frame run gives 1. The result is -1 if it is
    // still going after `limit` frames.
    for (int i = 1; i <= limit; ++i) {
      frame();
      if (dash().is_dash == 0) return i;
    }
    return -1;
  }
  void pressButton(bool down) {
    mouseMove(kDashButton);
    mouseButton(down);
  }
  gf::TrailEmitter& trail() { return *object("Player1/Trail").getComponent<gf::TrailEmitter>(); }
  gf::Image& iconImage() { return *object("Canvas/DashButton").getComponent<gf::Image>(); }
  /// Starts a dash with the key "e" and runs it to its end, holding the key.
  void dashToTheEnd() {
    key("e", true);
    frame();
    ASSERT_EQ(dash().is_dash, 1);
    // After the start frame come 16 pushing frames, then one in which the dash is found to be
    // over.
    ASSERT_EQ(framesUntilTheEnd(), kDashFrames + 1);
    key("e", false);
  }
};

using gftest::PrintTo;

// One row of the key test. `pushes` counts the frames expected at `velocity`, starting from the
// first one after the start frame.
struct PushCase {
  const char* name;
  // 0 pushes right and 1 pushes left; with 2 the dash runs its length without pushing.
  int dir;
  float direction; // the character's input, as the joystick writes it
  int holdFrames;  // frames the key stays held after the start frame
  int pushes;
  float velocity;
};

class Pushes : public Dash, public ::testing::WithParamInterface<PushCase> {};

// Traces 17 frames after the start frame in two parts, with the key held and then released. For
// "releasedEarly" that is 5 held and 12 released: five values of 20, then twelve zeros, with the
// dash still running its full length.
TEST_P(Pushes, TheKeyPushesWhileHeldAndTheDashLastsItsFullLength) {
  const PushCase& c = GetParam();
  hero().dir = c.dir;
  hero().direction = c.direction;
  key("e", true);
  frame();
  EXPECT_EQ(dash().is_dash, 1);
  EXPECT_EQ(body().velocity().x, 0.0f) << "the first push comes at the next step";

  std::vector<float> seen = pushes(c.holdFrames);
  key("e", false);
  // When the key is held for all 17 frames this asks for 0 more and gets an empty list.
  const std::vector<float> rest = pushes(kDashFrames + 1 - c.holdFrames);
  seen.insert(seen.end(), rest.begin(), rest.end());

  std::vector<float> expected(kDashFrames + 1, 0.0f);
  for (int i = 0; i < c.pushes; ++i)
    expected[i] = c.velocity;
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(dash().is_dash, 0) << "over after exactly its length, held or not";
  EXPECT_EQ(dash().dashTime, dash().startDashTime);
}

// "joystickSteersLeft" sets direction to -1 with dir 0 and still expects +20: the push follows
// dir, not the joystick input.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pushes,
    ::testing::Values(PushCase{"heldRight", 0, 0, kDashFrames + 1, kDashFrames, 20},
                      PushCase{"heldLeft", 1, 0, kDashFrames + 1, kDashFrames, -20},
                      PushCase{"releasedEarly", 0, 0, 5, 5, 20},
                      PushCase{"joystickSteersLeft", 0, -1, kDashFrames + 1, kDashFrames, 20},
                      PushCase{"otherFacing", 2, 0, kDashFrames + 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dash, APushHoldsTheHeightAndPlaysTrailSoundAndShake) {
  // High above the ground, so that gravity would show in the height and in the vertical velocity
  // if the push did not cancel it.
  place({0, 10});
  // Lit by hand, so that finding it out after the start frame proves the dash did it.
  trail().emitting = true;
  key("e", true);
  frame();
  EXPECT_FALSE(trail().emitting) << "a starting dash puts the trail out";
  const float startY = body().position().y;
  for (int i = 0; i < kDashFrames; ++i) {
    frame();
    ASSERT_EQ(body().velocity(), gf::Vec2(20, 0)) << "push " << i;
    EXPECT_TRUE(dash().hasPlayedDashSound);
  }
  EXPECT_TRUE(sound("Player1/DashSound").isPlaying());
  // Sixteen pushes leave a single active shake, so it is not started again at each push.
  EXPECT_EQ(gf::CameraShaker::of(engine).activeCount(), 1u);
  EXPECT_GT(body().position().y, startY - 0.2f) << "a free fall would drop about 0.9";

  // The body is stopped dead at the end, so no dash speed carries over into normal movement.
  frame(); // the end
  EXPECT_EQ(dash().is_dash, 0);
  EXPECT_EQ(body().velocity(), gf::Vec2(0, 0));
  EXPECT_FALSE(dash().hasPlayedDashSound);
  frame();
  EXPECT_FALSE(trail().emitting);
}

TEST_F(Dash, TheTrailIsLitFromTheFirstPush) {
  key("e", true);
  // The first frame starts the dash, which puts the trail out; the second makes the first push,
  // which lights it.
  frame();
  frame();
  EXPECT_TRUE(trail().emitting);
}

TEST_F(Dash, WithoutTheUnlockNothingDashes) {
  hero().gotDash = false;
  gf::LogCapture log;
  key("e", true);
  pressButton(true);
  // One frame more than a whole dash started by key would need, so a late start would be seen as
  // well.
  const std::vector<float> seen = pushes(kDashFrames + 2);
  EXPECT_EQ(seen, std::vector<float>(kDashFrames + 2, 0.0f));
  EXPECT_EQ(dash().is_dash, 0);
  // The button itself only looks at the cooldown.
  EXPECT_EQ(log.count("pressed"), 1);
  // The press is recorded without a dash and stays at 1; after a dash has run, the other button
  // tests find it back at 0.
  EXPECT_EQ(dash().dashpressed, 1);
}

TEST_F(Dash, TheButtonPushesFromItsPressAndAHeldButtonStartsNoSecondDash) {
  gf::LogCapture log;
  pressButton(true);
  const std::vector<float> seen = pushes(kDashFrames + 1);
  // No start frame is run here, unlike in the key test: 16 pushes come first and the 17th frame is
  // the end.
  std::vector<float> expected(kDashFrames + 1, 20.0f);
  expected.back() = 0;
  EXPECT_EQ(seen, expected) << "the press runs the dash step before the frame's own";
  EXPECT_EQ(dash().is_dash, 0);
  EXPECT_EQ(dash().dashpressed, 0);

  // Still held long after the cooldown.
  frames(kCooldownFrames + 10, kFrame);
  // 138 frames have passed against a cooldown of 128, so a held button that could start a dash
  // would have done so.
  EXPECT_EQ(dash().is_dash, 0);
  pressButton(false);
  frame();
  EXPECT_EQ(log.count("pressed"), 1);
  EXPECT_EQ(log.count("shaka"), 1);
}

// The release logs "shaka" even though the press before it was ignored. Capturing begins after the
// dash so that only the button's own lines are counted.
TEST_F(Dash, ThePressLogsOnlyWhenReadyAndTheReleaseAlways) {
  dashToTheEnd();
  gf::LogCapture log;
  pressButton(true);
  frame();
  EXPECT_EQ(dash().dashpressed, 0) << "a press during the cooldown is ignored";
  pressButton(false);
  frame();
  EXPECT_EQ(log.count("pressed"), 0);
  EXPECT_EQ(log.count("shaka"), 1);
}

TEST_F(Dash, TheCooldownDimsTheIconUntilTheNextDashMayStart) {
  // The undimmed colour is kept to show later that only alpha changes and that red and green come
  // back as they were.
  const gf::Color colour = iconImage().color;
  EXPECT_TRUE(dash().icon);
  EXPECT_EQ(colour.a, 1.0f);

  dashToTheEnd();
  // The clock has moved on to the next frame's start.
  const float ended = static_cast<float>(engine.time().time()) - kFrame;
  EXPECT_EQ(dash().nextDashTime, ended + dash().cooldownTime);
  // Runs the 127 frames before readiness, pressing the key on odd passes and releasing it on even
  // ones, so that fresh presses are refused too, not just a held key.
  for (int i = 1; i < kCooldownFrames; ++i) {
    EXPECT_FALSE(dash().icon);
    EXPECT_EQ(iconImage().color.a, 0.2f);
    // The key is ignored during the cooldown.
    key("e", i % 2 == 1);
    frame();
    ASSERT_EQ(dash().is_dash, 0) << "frame " << i << " of the cooldown";
  }
  // Pass 127 left the key down; releasing it here makes the press further down a new one.
  key("e", false);
  frame();
  EXPECT_TRUE(dash().icon) << "ready on the frame whose clock reaches nextDashTime";
  EXPECT_EQ(iconImage().color.a, 1.0f);
  EXPECT_EQ(iconImage().color.r, colour.r);
  EXPECT_EQ(iconImage().color.g, colour.g);
  key("e", true);
  frame();
  EXPECT_EQ(dash().is_dash, 1);
}

TEST_F(Dash, APressDuringADashRunsAnExtraStep) {
  gf::LogCapture log;
  key("e", true);
  frame();
  frames(4, kFrame);
  pressButton(true);
  // Four of the 17 frames after the start are used up, which would leave 13. The press runs one
  // dash step by itself, so 12 remain.
  EXPECT_EQ(framesUntilTheEnd(), kDashFrames - 4) << "one frame sooner than without the press";
  EXPECT_EQ(dash().dashpressed, 0);
  EXPECT_EQ(log.count("pressed"), 1) << "accepted: the cooldown only follows a dash";
}

TEST_F(Dash, StoppedTimeStopsTheDashAndTheCooldown) {
  key("e", true);
  // The start frame and three pushes, which leaves the dash well short of its end.
  frames(4, kFrame);
  const float left = dash().dashTime;
  engine.time().setTimeScale(0);
  frames(50, kFrame);
  EXPECT_EQ(dash().dashTime, left);
  EXPECT_EQ(dash().is_dash, 1);

  engine.time().setTimeScale(1);
  ASSERT_GT(framesUntilTheEnd(), 0);
  key("e", false);
  engine.time().setTimeScale(0);
  // Four times the cooldown in frames, yet the clock does not advance, so the icon stays dimmed.
  frames(kCooldownFrames * 4, kFrame);
  EXPECT_FALSE(dash().icon);
}

TEST_F(Dash, SwipesAreCopiedWhileReadyAndClearedByADashThatWay) {
  touch(0, "down", {300, 600});
  frame();
  touch(0, "move", {400, 600});
  frame();
  touch(0, "up");
  // The 100 pixel move to the right was detected and copied in the frame just run; the lift has
  // not been processed yet.
  EXPECT_TRUE(dash().isSwipeRight);
  EXPECT_FALSE(dash().isSwipeLeft);

  dashToTheEnd();
  EXPECT_FALSE(dash().isSwipeRight);
  // Finger 0 is lifted by now, so this touch is the first finger even though its id is 1.
  touch(1, "down", {400, 600});
  frame();
  touch(1, "move", {300, 600});
  frame();
  // The detector did see the swipe, so the missing copy below is due to the cooldown.
  EXPECT_TRUE(SwipeManager::swipeLeft);
  EXPECT_FALSE(dash().isSwipeLeft) << "not copied during the cooldown";
}

TEST_F(Dash, TheTailIsTriggeredEveryFrame) {
  frames(2, kFrame);
  auto& anim = *object("DashTail").getComponent<gf::AnimationController>();
  // No key or button was used, so the trigger does not depend on a dash.
  EXPECT_EQ(anim.currentStateName(), "Tail");
}

} // namespace
