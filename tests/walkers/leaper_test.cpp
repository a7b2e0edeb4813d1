/*
 * Drives one jumping enemy through patrol, sight, leap and turning, on a level whose ledges and
 * walls lie at known x. The base fixture has already run one frame when a test body starts. Tests
 * then set up the enemy or the player, run whole frames or call one operation by name, and read
 * the outcome from the component's public fields, the transform and the body's velocity. What the
 * enemy works out, such as isGrounded, dates from the last frame run, so a frame must follow a
 * move before it is checked.
 */
#include "engine/animation/animation_controller.hpp"
#include "game/enemies/JumpEnemyAttacker.hpp"
#include "tests/support/case_name.hpp"
#include "tests/walkers/walkers_fixture.hpp"

namespace walkertest {
namespace {

constexpr float kPatrolSpeed = 2;
// The upward velocity a leap adds, not a height in units.
constexpr float kJumpHeight = 6;
// Ground friction takes off a little of a velocity set before the step.
constexpr float kFrictionSlack = 0.1f;

class Leaper : public Walkers {
public:
  JumpEnemyAttacker& leaper() { return component<JumpEnemyAttacker>("Leaper"); }
  gf::RigidBody& rb() { return bodyOf("Leaper"); }
  gf::Vec3 position() { return object("Leaper").transform().position(); }
  // A half turn about y maps x to -x and leaves y alone, so a turned body shows as a mirrored
  // plane, whatever facingRight says.
  bool turned() { return object("Leaper").transform().worldMatrix().mirrorsPlane(); }
  // Moves the body without running a step. `at` is its centre, so a 1-unit body resting on a shelf
  // top at 5 needs y 5.5. The default velocity clears the speed left over from the patrol.
  void put(gf::Vec2 at, gf::Vec2 velocity = {0, 0}) {
    rb().setPosition(at);
    rb().setVelocity(velocity);
  }
};

using gftest::PrintTo;

struct ProbeCase {
  const char* name;
  gf::Vec2 at;
  bool ground;
  bool wall;
  bool flips;
};

class LeaperProbes : public Leaper, public ::testing::WithParamInterface<ProbeCase> {};

// The ground probe sits 0.7 ahead with radius 0.1, so at 34.5 it spans 35.1 to 35.3, past the
// shelf's end at 35. At 53.8 the wall probe's centre is at 54.5, right on the wall. In
// "ledgeAndWall" both reasons to turn hold at once; two flips would cancel out and send the enemy
// over the edge.
TEST_P(LeaperProbes, APatrolStepFlipsOnceBeforeALedgeOrAWallAndWalksTheNewWay) {
  const ProbeCase c = GetParam();
  put(c.at);
  frames(1);

  EXPECT_EQ(leaper().checkingGround, c.ground);
  EXPECT_EQ(leaper().checkingWall, c.wall);
  EXPECT_TRUE(leaper().isGrounded);
  EXPECT_EQ(leaper().moveDirection, c.flips ? -1.0f : 1.0f);
  EXPECT_EQ(leaper().facingRight, !c.flips);
  EXPECT_EQ(turned(), c.flips) << "the half turn about y";
  // The probe is a child object, so its world offset changes sign only if the transform itself
  // turned, not just the fields.
  const float wallProbeX = object("Leaper/WallAhead").transform().position().x;
  EXPECT_NEAR(wallProbeX - position().x, c.flips ? -0.7f : 0.7f, 1e-4f)
      << "the probes turn with the body";
  // The sign is already the new one, so the flip has to come before the velocity is set in the
  // same frame.
  EXPECT_NEAR(rb().velocity().x, (c.flips ? -1 : 1) * kPatrolSpeed, kFrictionSlack);
}

INSTANTIATE_TEST_SUITE_P(Edges, LeaperProbes,
                         ::testing::Values(ProbeCase{"open", {30, 5.5f}, true, false, false},
                                           ProbeCase{"ledge", {34.5f, 5.5f}, false, false, true},
                                           ProbeCase{"wall", {53.8f, 5.5f}, true, true, true},
                                           ProbeCase{
                                               "ledgeAndWall", {74.5f, 5.5f}, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// At speed 2 the 15 s allow at most 30 units. From 50 it is 3.7 to the first turn and 8.1 for each
// crossing, so turns fall after about 3.7, 11.8, 19.9 and 28 units. Asking for 3 leaves room for
// friction.
TEST_F(Leaper, PatrolsItsShelfBetweenTheLedgeAndTheWallWithoutFalling) {
  float lowest = position().x, highest = lowest;
  int turns = 0;
  float direction = leaper().moveDirection;
  for (int i = 0; i < 750; ++i) { // 15 s
    frames(1);
    lowest = std::min(lowest, position().x);
    highest = std::max(highest, position().x);
    ASSERT_GT(position().y, 5.4f) << "it fell off at frame " << i;
    ASSERT_EQ(leaper().facingRight, leaper().moveDirection > 0);
    ASSERT_EQ(turned(), !leaper().facingRight);
    if (leaper().moveDirection != direction) ++turns;
    direction = leaper().moveDirection;
  }
  EXPECT_GE(turns, 3);
  EXPECT_NEAR(highest, 53.7f, 0.1f) << "turns where the wall probe meets the wall at 54.5";
  EXPECT_NEAR(lowest, 45.6f, 0.1f) << "turns where the ground probe leaves the ledge at 45";
}

struct HoldCase {
  const char* name;
  gf::Vec2 at;
  bool playerNear;
  bool seen;
  bool grounded;
  float velocityX;
};

class LeaperHold : public Leaper, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(LeaperHold, OnlyAnUnseeingGroundedEnemySetsItsVelocity) {
  const HoldCase c = GetParam();
  if (c.playerNear) hover({c.at.x + 2, c.at.y});
  // 7 is unlike the patrol's 2, so the result shows who wrote last: about 2 means the enemy set
  // its velocity, about 7 means it left the body alone.
  put(c.at, {7, 0});
  frames(1);

  EXPECT_EQ(leaper().canSeePlayer, c.seen);
  EXPECT_EQ(leaper().isGrounded, c.grounded);
  const gf::AnimationController& anim = component<gf::AnimationController>("Leaper");
  EXPECT_EQ(anim.getBool("canSeePlayer"), c.seen);
  EXPECT_EQ(anim.getBool("isGrounded"), c.grounded);
  EXPECT_NEAR(rb().velocity().x, c.velocityX, kFrictionSlack);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeaperHold,
    ::testing::Values(HoldCase{"patrolling", {30, 5.5f}, false, false, true, kPatrolSpeed},
                      HoldCase{"seeing", {30, 5.5f}, true, true, true, 7},
                      HoldCase{"airborne", {30, 9}, false, false, false, 7}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeapCase {
  const char* name;
  float y;
  bool grounded;
};

class LeaperLeap : public Leaper, public ::testing::WithParamInterface<LeapCase> {};

TEST_P(LeaperLeap, TheLeapPushesByTheDistanceToThePlayerAndOnlyFromTheGround) {
  const LeapCase c = GetParam();
  hover({45, c.y}); // out of sight: 5 units to the left
  put({50, c.y});
  frames(1);
  ASSERT_EQ(leaper().isGrounded, c.grounded);
  ASSERT_FALSE(leaper().canSeePlayer);

  const gf::Vec2 before = rb().velocity();
  // Measured after the frame because a grounded enemy has patrolled on a little: 2 × 0.02 s makes
  // dx about -5.04, and the push must equal that, not -5.
  const float dx = hero().transform().position().x - position().x;
  call("Leaper", "JumpEnemyAttacker", "JumpAttack");
  // No step runs between the two readings, so gravity and friction stay out of the difference. The
  // leap adds to the velocity the body had and does not replace it.
  const gf::Vec2 push = rb().velocity() - before;

  EXPECT_NEAR(dx, -5, 0.1f);
  EXPECT_FLOAT_EQ(push.x, c.grounded ? dx : 0);
  EXPECT_FLOAT_EQ(push.y, c.grounded ? kJumpHeight : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeaperLeap,
                         ::testing::Values(LeapCase{"grounded", 5.5f, true},
                                           LeapCase{"inTheAir", 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FaceCase {
  const char* name;
  bool facingRight;
  float dx;
  bool flips;
};

class LeaperFace : public Leaper, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(LeaperFace, FlipTowardsThePlayerTurnsOnlyWhenThePlayerIsBehind) {
  const FaceCase c = GetParam();
  // Only this field is set; the transform and moveDirection keep their old state, so the checks
  // compare with the values before the call. "leftPlayerRight" starts with facingRight false and
  // moveDirection 1 and ends with true and -1.
  leaper().facingRight = c.facingRight;
  const bool turnedBefore = turned();
  const float directionBefore = leaper().moveDirection;
  hover({position().x + c.dx, position().y});

  call("Leaper", "JumpEnemyAttacker", "FlipTowardsPlayer");

  EXPECT_EQ(leaper().facingRight, c.flips ? !c.facingRight : c.facingRight);
  EXPECT_EQ(leaper().moveDirection, c.flips ? -directionBefore : directionBefore);
  EXPECT_EQ(turned(), c.flips ? !turnedBefore : turnedBefore);
}

// A player at the same x counts as behind for neither facing, so dx 0 never turns the enemy.
INSTANTIATE_TEST_SUITE_P(Cases, LeaperFace,
                         ::testing::Values(FaceCase{"rightPlayerLeft", true, -3, true},
                                           FaceCase{"rightPlayerRight", true, 3, false},
                                           FaceCase{"leftPlayerRight", false, 3, true},
                                           FaceCase{"leftPlayerLeft", false, -3, false},
                                           FaceCase{"rightPlayerLevel", true, 0, false},
                                           FaceCase{"leftPlayerLevel", false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Leaper, ASightedPlayerBehindMakesItTurnWindUpAndLeapTowardIt) {
  hover({47, 6}); // behind it, inside the sight box
  int frame = 0;
  // Upward speed marks the take-off; the limit of 100 frames ends the loop if no leap comes.
  while (rb().velocity().y < 1 && frame < 100) {
    frames(1);
    ++frame;
    // The take-off frame is left out of the check, as the body may leave the ground in it.
    if (rb().velocity().y < 1) {
      ASSERT_TRUE(leaper().isGrounded) << "frame " << frame;
    }
  }
  // The windup clip calls JumpAttack 0.3 s after it starts.
  EXPECT_GE(frame, 15);
  // 0.3 s is 15 frames of 0.02 s; two more are allowed for sighting the player and starting the
  // clip.
  EXPECT_LE(frame, 17);
  EXPECT_FALSE(leaper().facingRight) << "turned to the player first";
  EXPECT_LT(rb().velocity().x, -1) << "pushed toward the player";
  EXPECT_NEAR(rb().velocity().y, kJumpHeight, 1);

  const float takeOff = position().x;
  frames(10);
  EXPECT_FALSE(leaper().isGrounded);
  EXPECT_LT(position().x, takeOff - 0.3f);
}

} // namespace
} // namespace walkertest
