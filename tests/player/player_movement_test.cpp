/*
 * Checks the character's movement in a small fixture level: speeds on the ground and in the air,
 * sounds, animation states, saved values and gliding. Tests set fields or send input, run frames
 * of one step and read the result from the character and its child objects. The exact numbers pin
 * the smoothing of the speed, so a change to it shows up here. Most tests run one frame before
 * acting, because the first frame loads the saved values and finds the ground.
 */
#include <cmath>

#include "engine/animation/animation_controller.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/progress/saved_progress.hpp"
#include "tests/player/level_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace playertest {
namespace {

using Movement = Level;

TEST_F(Movement, FirstFrameReadsTheSavedHealthAndTripleJump) {
  EXPECT_EQ(hero().max_health, 4.0f); // scene value, until the first frame
  // The values must be stored before the first frame, which is when the character reads them. The
  // copy taken below then shows that reading left the preferences unchanged.
  engine.prefs().setFloat(progress::kPlayerHealth, 2.5f);
  engine.prefs().setInt(progress::kCanJumpTrice, 1);
  const auto saved = engine.prefs().values();
  frames(1);
  EXPECT_EQ(hero().max_health, 2.5f);
  EXPECT_EQ(hero().currentHealth, 2.5f);
  EXPECT_EQ(hero().canJumpTrice, 1);
  EXPECT_EQ(engine.prefs().values(), saved) << "the character writes nothing";
}

TEST_F(Movement, FreshInstallGivesFourHeartsAndNoTripleJump) {
  // These values differ from the defaults, so the test fails if the first frame leaves them alone.
  hero().max_health = 7;
  hero().canJumpTrice = 1;
  frames(1);
  EXPECT_EQ(hero().max_health, 4.0f);
  EXPECT_EQ(hero().currentHealth, 4.0f);
  EXPECT_EQ(hero().canJumpTrice, 0);
}

TEST_F(Movement, StartingOnTheGroundPlaysTheLandSoundOnce) {
  frames(1);
  EXPECT_TRUE(sound("Player1/LandSound").isPlaying());
  EXPECT_TRUE(hero().wasGrounded);
  // Stopping the sound by hand makes a second start visible; otherwise the first one might still
  // be playing.
  sound("Player1/LandSound").stop();
  frames(30);
  EXPECT_FALSE(sound("Player1/LandSound").isPlaying());
}

// Runs with full input for `steps` physics steps and returns the last displacement speed.
float runFor(Level& level, player& p, int steps) {
  // The input stays set after the return, so callers that want a stop must clear it themselves.
  p.direction = 1;
  for (int i = 0; i < steps; ++i)
    level.engine.runFrame(Level::kStep);
  return p.movementX;
}

TEST_F(Movement, RunningSettlesAtTheSmoothedSpeedOnTheGround) {
  frames(1);
  const float x0 = object("Player1").transform().position().x;
  EXPECT_NEAR(runFor(*this, hero(), 300), 4.5086f, 2e-3f);
  // The target of 8 is never reached: smoothing holds the run at about 4.51.
  EXPECT_EQ(hero().targetVelocityX, 8.0f);
  // About 4.5 units a second for six seconds, less the first second of speeding up.
  const float travelled = object("Player1").transform().position().x - x0;
  // The bounds come to 4.5 * 5 = 22.5 and 4.51 * 6 = 27.06 units.
  EXPECT_GT(travelled, 4.5f * 5.0f);
  EXPECT_LT(travelled, 4.51f * 6.0f);
}

TEST_F(Movement, RunningInTheAirIsATenthFaster) {
  // Without gravity the character stays at y 3 for the whole run. The expected speed is the ground
  // value times 1.1: 4.5086 * 1.1 is about 4.9594.
  body().setGravityScale(0);
  place({0, 3});
  frames(1);
  EXPECT_FALSE(hero().IsGrounded());
  EXPECT_NEAR(runFor(*this, hero(), 300), 4.9594f, 2e-3f);
}

TEST_F(Movement, ReleaseStopsTwentySevenStepsLater) {
  frames(1);
  runFor(*this, hero(), 300);
  hero().direction = 0;
  int steps = 0;
  // The speed has to become exactly 0, not just very small. The limit of 100 makes a character
  // that never stops fail the count instead of hanging the test.
  while (hero().movementX != 0 && steps < 100) {
    frames(1);
    ++steps;
  }
  EXPECT_EQ(steps, 27);
}

TEST_F(Movement, ZeroMaxSpeedSlidesToAStopAndShowsIdleWhileInputIsHeld) {
  frames(1);
  runFor(*this, hero(), 100);
  hero().maxSpeed = 0;
  frames(60);
  EXPECT_EQ(hero().direction, 1.0f);
  EXPECT_EQ(hero().movementX, 0.0f);
  // State 0 is idle, although the input still points right.
  EXPECT_EQ(object("Player1").getComponent<gf::AnimationController>()->getInteger("state"), 0);
}

TEST_F(Movement, WalkSoundRunsWhileMovingAndStopsAtRest) {
  frames(1);
  runFor(*this, hero(), 10);
  EXPECT_TRUE(sound("Player1/WalkSound").isPlaying());
  hero().direction = 0;
  // Longer than the 27 steps that a stop takes from full speed.
  frames(40);
  EXPECT_FALSE(sound("Player1/WalkSound").isPlaying());
}

TEST_F(Movement, WalkSoundPlayingWhenLeavingTheGroundPlaysOn) {
  frames(1);
  runFor(*this, hero(), 10);
  ASSERT_TRUE(sound("Player1/WalkSound").isPlaying());
  body().setGravityScale(0);
  place({0, 3});
  frames(1);
  EXPECT_TRUE(sound("Player1/WalkSound").isPlaying());
}

using gftest::PrintTo;

// Expected result of one key: walking input, facing (1 left, 0 right) and whether the sprite is
// mirrored.
struct KeyCase {
  const char* name;
  const char* key;
  float direction;
  int dir;
  bool flipped;
};

class Keyboard : public Level, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keyboard, PressSetsDirectionAndFacingReleaseKeepsTheFacing) {
  const KeyCase& c = GetParam();
  frames(1);
  key(c.key, true);
  frames(1);
  // Checked while the key is down, since the release sets the direction back to 0 but must leave
  // the facing.
  EXPECT_EQ(hero().direction, c.direction);
  EXPECT_EQ(hero().dir, c.dir);
  key(c.key, false);
  frames(1);
  EXPECT_EQ(hero().direction, 0.0f) << "the release reports 0";
  EXPECT_EQ(hero().dir, c.dir);
  EXPECT_EQ(object("Player1").getComponent<gf::SpriteRenderer>()->flipX, c.flipped);
}

INSTANTIATE_TEST_SUITE_P(Keys, Keyboard,
                         ::testing::Values(KeyCase{"left", "a", -1, 1, true},
                                           KeyCase{"right", "d", 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Movement, SpaceJumps) {
  frames(1);
  key("space", true);
  frames(1);
  EXPECT_EQ(hero().numberOfJumps, 1);
  EXPECT_GT(body().velocity().y, 10.0f);
}

// Reads the animation state number. The tests expect 0 at rest, 1 running, 2 in the air, 3 for an
// attack and 4 for a dash.
int state(Level& level) {
  return level.engine.findPath("Player1")->getComponent<gf::AnimationController>()->getInteger(
      "state");
}

TEST_F(Movement, AnimationStateFollowsGroundAndInput) {
  frames(1);
  EXPECT_EQ(state(*this), 0);
  hero().direction = 1;
  frames(2);
  EXPECT_EQ(state(*this), 1);
  EXPECT_TRUE(object("Player1/Dust").getComponent<gf::ParticleEmitter>()->isPlaying());
  body().setGravityScale(0);
  place({0, 3});
  frames(1);
  // The input still points right, so being in the air takes precedence over running.
  EXPECT_EQ(state(*this), 2);
}

TEST_F(Movement, AttackAndDashStatesLastTheFrameOfThePress) {
  frames(1);
  mouseButton(true);
  frames(1);
  EXPECT_EQ(state(*this), 3) << "Fire1";
  frames(1);
  // The mouse button is still down here: the state follows the press, not the hold. The same goes
  // for the dash key below.
  EXPECT_EQ(state(*this), 0);
  key("e", true);
  frames(1);
  EXPECT_EQ(state(*this), 4);
  frames(1);
  EXPECT_EQ(state(*this), 0);
}

class Glide : public Level {
protected:
  // Starts each glide test in the air. The second frame lets the character notice that it left the
  // ground, and a failed assertion here keeps the test body from running.
  void SetUp() override {
    frames(1);
    place({0, 5});
    frames(1);
    ASSERT_FALSE(hero().IsGrounded());
  }
};

TEST_F(Glide, HoldsTheFallingSpeedAndShowsTheWings) {
  hero().gotGlide = true;
  key("left shift", true);
  frames(5);
  // Gliding fixes the falling speed instead of just slowing the fall, so the match is exact after
  // five frames.
  EXPECT_FLOAT_EQ(body().velocity().y, hero().fallingSpeed);
  EXPECT_TRUE(object("Player1/Wings").activeSelf());
  EXPECT_TRUE(sound("Player1/GlideSound").isPlaying());
}

// The sound starts with the glide and plays on (looping, as the levels set it) instead of being
// restarted in every frame; letting go stops it, and a new glide starts it again.
TEST_F(Glide, TheSoundPlaysOnThroughTheGlideAndStopsWithIt) {
  hero().gotGlide = true;
  gf::AudioSource& glide = sound("Player1/GlideSound");
  glide.setLoop(true);
  key("left shift", true);
  frames(2);
  const float early = glide.time();
  frames(10);
  EXPECT_TRUE(glide.isPlaying());
  // Ten frames must advance the playback by ten steps. A sound restarted in each frame would stay
  // near its beginning.
  EXPECT_NEAR(glide.time() - early, 10 * kStep, 1e-3f) << "not restarted by the frames between";
  key("left shift", false);
  frames(1);
  EXPECT_FALSE(glide.isPlaying());
  key("left shift", true);
  frames(1);
  EXPECT_TRUE(glide.isPlaying());
  EXPECT_LE(glide.time(), kStep * 1.01f) << "from the beginning";
}

TEST_F(Glide, NeedsTheUpgrade) {
  key("left shift", true);
  frames(5);
  // The same fall without the upgrade keeps gaining speed.
  EXPECT_LT(body().velocity().y, -3.5f);
  EXPECT_FALSE(object("Player1/Wings").activeSelf());
}

TEST_F(Glide, TheWingButtonGlidesAndWithoutASoundItIsSilent) {
  hero().gotGlide = true;
  // A missing sound must not stop the glide itself.
  hero().GlideSound = nullptr;
  hero().OnclickWing();
  frames(5);
  EXPECT_FLOAT_EQ(body().velocity().y, hero().fallingSpeed);
  hero().OnWingButtonrelease();
  frames(1);
  EXPECT_FALSE(object("Player1/Wings").activeSelf());
}

TEST_F(Movement, ThePointerOnTheCharacterHoldsTheWings) {
  frames(1);
  mouseMove({640, 396}); // the character's middle: one unit is 72 pixels
  mouseButton(true);
  frames(1);
  EXPECT_TRUE(hero().wingpressed);
  mouseButton(false);
  frames(1);
  EXPECT_FALSE(hero().wingpressed);
}

TEST_F(Glide, StopsInTheFirstGroundedFrame) {
  hero().gotGlide = true;
  key("left shift", true);
  // The limit ends the loop if the character never lands, and the assertion after it reports that.
  // The first pass skips the wings check because no frame has run since the key went down.
  for (int i = 0; i < 400 && !hero().IsGrounded(); ++i) {
    EXPECT_TRUE(i == 0 || object("Player1/Wings").activeSelf());
    frames(1);
  }
  ASSERT_TRUE(hero().IsGrounded());
  // Checked without another frame, so the wings must vanish in the very frame that finds the
  // ground.
  EXPECT_FALSE(object("Player1/Wings").activeSelf());
}

} // namespace
} // namespace playertest
