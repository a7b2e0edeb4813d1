/*
 * Checks the kit's arrow trap, fire trap, spikehead and sideways trap against a hero with 100
 * health. The hero is placed by hand where a trap can or cannot reach it, frames of 0.02 s run,
 * and the health lost counts the hits. The hero starts without a lasting invulnerability, so
 * repeated hits all land unless a test gives it one. `SetUp` has already run one frame, which the
 * expected frame counts and timers have to allow for.
 */
#include <algorithm>

#include "engine/render/sprite_renderer.hpp"
#include "game/kit/traps/ArrowTrap.hpp"
#include "game/kit/traps/Enemy_Sideways.hpp"
#include "game/kit/traps/Firetrap.hpp"
#include "game/kit/traps/Spikehead.hpp"
#include "tests/kit/kit_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace kittest {
namespace {

class KitTraps : public KitLevel {
public:
  KitTraps() : KitLevel("traps") {}
  void SetUp() override { frames(1); }
  Health& hero() { return health("Hero"); }
  /// Holds the player in the air where it is put.
  void floatHero() { get<gf::RigidBody>("Hero").setGravityScale(0); }
};

// Arrow trap.

TEST_F(KitTraps, AnArrowTrapFasterThanTheFramesFiresEveryFrameAndReusesTheFirstArrow) {
  get<ArrowTrap>("ArrowTrap").attackCooldown = 0.001f;
  frames(1);
  EXPECT_TRUE(object("ArrowTrap/A1").activeSelf());
  EXPECT_FALSE(object("ArrowTrap/A2").activeSelf());
  // A1 is still in flight here, so the trap takes A2; on the third shot both are out and it falls
  // back to A1.
  frames(1);
  EXPECT_TRUE(object("ArrowTrap/A2").activeSelf());
  frames(1);
  // A1 flew one frame (to 20.6), was put back at the fire point and flew one more frame.
  EXPECT_NEAR(x("ArrowTrap/A1"), 20.6f, 1e-4f);
}

TEST_F(KitTraps, AnArrowTrapWaitsItsCooldownPlayerNearOrNot) {
  // Sixteen of these frames make exactly 0.5 s without rounding. The trap stays quiet at 15/32 s
  // and fires on reaching the cooldown, with no need to exceed it.
  const float dt = 1.0f / 32;
  get<ArrowTrap>("ArrowTrap").attackCooldown = 0.5f;
  // Drops what the frame in `SetUp` had already counted.
  get<ArrowTrap>("ArrowTrap").cooldownTimer = 0;
  frames(15, dt);
  EXPECT_FALSE(object("ArrowTrap/A1").activeSelf());
  frames(1, dt);
  EXPECT_TRUE(object("ArrowTrap/A1").activeSelf());
}

TEST_F(KitTraps, AnArrowWithoutAnimationGoesBackToThePoolAtItsFirstContact) {
  place("Hero", {23, 0.5f});
  // A head start on the timer, so that the shot comes early enough for the arrow to fly to the
  // hero within 40 frames.
  get<ArrowTrap>("ArrowTrap").cooldownTimer = 1;
  frames(40);
  EXPECT_EQ(hero().currentHealth, 99.0f);
  EXPECT_FALSE(object("ArrowTrap/A1").activeSelf());
}

// Fire trap.

class FireTrap : public KitTraps {
public:
  Firetrap& trap() { return get<Firetrap>("Fire"); }
  void stepOn() { place("Hero", {0, 0.5f}); }
  void stepOff() { place("Hero", {-30, 0.5f}); }
  /// Runs frames until the fire burns; returns how many.
  int untilBurning() {
    int n = 0;
    // The limit of 200 frames ends the loop for a trap that never lights, so the test fails on its
    // count or its checks instead of hanging.
    while (!trap().active && n < 200) {
      frames(1);
      ++n;
    }
    return n;
  }
};

TEST_F(FireTrap, AStepWarnsThenTheFireBurnsThePlayerStandingInItEveryFrame) {
  stepOn();
  frames(1);
  EXPECT_TRUE(trap().triggered);
  EXPECT_EQ(get<gf::SpriteRenderer>("Fire").color, gf::Color::red());
  const int warning = untilBurning();
  EXPECT_EQ(warning, 25); // 0.5 s
  EXPECT_EQ(hero().currentHealth, 100.0f) << "the warning does not hurt";
  EXPECT_EQ(get<gf::SpriteRenderer>("Fire").color, gf::Color::white());
  EXPECT_TRUE(anim("Fire").getBool("activated"));
  frames(1);
  EXPECT_EQ(hero().currentHealth, 99.0f) << "from the first burning frame";
  // One hit a frame: 1 in the first burning frame and 10 more leave 89.
  frames(10);
  EXPECT_EQ(hero().currentHealth, 89.0f);
}

TEST_F(FireTrap, SteppingIntoTheBurningFireHurtsAtOnce) {
  stepOn();
  frames(1);
  stepOff();
  // The hero is away during the warning; having stepped on the trap once is enough to light it.
  untilBurning();
  stepOn();
  frames(1);
  EXPECT_EQ(hero().currentHealth, 98.0f) << "on entry, and again in that frame's step";
}

TEST_F(FireTrap, LeavingStopsTheDamageWhileTheFireBurnsOn) {
  stepOn();
  frames(1);
  untilBurning();
  frames(5);
  stepOff();
  frames(1);
  const float left = hero().currentHealth;
  // 5 + 1 + 20 burning frames are 0.52 s, so the fire is still on; the 30 below bring it to 1.12
  // s, past its one second.
  frames(20);
  EXPECT_EQ(hero().currentHealth, left);
  EXPECT_TRUE(trap().active);
  frames(30); // 1 s of fire in all
  EXPECT_FALSE(trap().active);
  EXPECT_FALSE(trap().triggered);
  EXPECT_FALSE(anim("Fire").getBool("activated"));
}

TEST_F(FireTrap, AStepDuringTheWarningDoesNotRestartTheCycle) {
  stepOn();
  frames(1);
  stepOff();
  frames(10);
  stepOn();
  frames(1);
  // 10 + 1 + 14 = 25 frames, the same wait as after a single step. A restarted warning would give
  // a larger count here.
  EXPECT_EQ(untilBurning(), 14) << "0.5 s after the first step";
}

TEST_F(FireTrap, TheInvulnerabilityAfterAHitLimitsHowOftenTheFireLands) {
  // Hits then land about 0, 0.4 and 0.8 s into the one-second fire; a fourth would be due at 1.2
  // s, so three are taken from 100.
  hero().iFramesDuration = 0.4f;
  hero().numberOfFlashes = 1;
  stepOn();
  frames(1);
  untilBurning();
  frames(50); // the whole burn
  // Hits at ignition and each time the invulnerability ends (the contact comes back then).
  EXPECT_EQ(hero().currentHealth, 97.0f);
}

// Spikehead.

using gftest::PrintTo;

struct LookCase {
  const char* name;
  bool heroOnTheRight;
  bool lookoutAbove;
  // A distance along the chosen axis, not a place in the world: a hero at (-7, 4) gives (5, 0, 0).
  gf::Vec3 destination;
};

class SpikeLooks : public KitTraps, public ::testing::WithParamInterface<LookCase> {};

TEST_P(SpikeLooks, TheFirstAxisThatSeesThePlayerWins) {
  const LookCase& c = GetParam();
  floatHero();
  if (c.heroOnTheRight) place("Hero", {-7, 4});
  object("Lookout").setActive(c.lookoutAbove);
  // With the frame of `SetUp` this is 0.42 s, short of the 0.5 s check delay; ten more frames
  // reach 0.62 s.
  frames(20);
  EXPECT_FALSE(get<Spikehead>("Spikehead").attacking) << "waiting its first check delay";
  frames(10);
  EXPECT_EQ(get<Spikehead>("Spikehead").destination, c.destination);
}

INSTANTIATE_TEST_SUITE_P(KitTraps, SpikeLooks,
                         ::testing::Values(LookCase{"Right", true, false, {5, 0, 0}},
                                           LookCase{"Up", false, true, {0, 5, 0}},
                                           LookCase{"RightBeforeUp", true, true, {5, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTraps, ASpikeheadChargesIntoThePlayerHurtsItAndStaysThere) {
  floatHero();
  place("Hero", {-7, 4});
  frames(40);
  EXPECT_EQ(hero().currentHealth, 98.0f);
  EXPECT_FALSE(get<Spikehead>("Spikehead").attacking);
  const float stopped = x("Spikehead");
  EXPECT_GT(stopped, -10.0f);
  // Out of the spikehead's way, so that any later movement could only be a return.
  place("Hero", {-30, 4});
  frames(60);
  EXPECT_EQ(x("Spikehead"), stopped) << "it does not return";
}

TEST_F(KitTraps, ASpikeheadStopsAtAWallAndWaitsBeforeItLooksAgain) {
  floatHero();
  object("SpikeWall").setActive(true);
  place("Hero", {-6.5f, 4}); // seen through the wall
  Spikehead& spike = get<Spikehead>("Spikehead");
  const auto framesUntil = [&](bool attacking) {
    // Counts the frames until `attacking` has the wanted value, 0 if it already has, and gives up
    // at 200.
    int n = 0;
    for (; spike.attacking != attacking && n < 200; ++n)
      frames(1);
    return n;
  };
  // 25 frames of 0.02 s (SetUp ran one) pass 0.5 s by a rounding error.
  EXPECT_EQ(framesUntil(true), 24) << "the first look waits the check delay";
  framesUntil(false);
  const float stopped = x("Spikehead");
  EXPECT_LT(stopped, -8.25f - 0.5f + 0.2f) << "stopped at the wall's face";
  EXPECT_EQ(spike.checkTimer, kStep) << "zeroed when the charge began, not counted during it";
  // The timer already holds one step, so 24 more frames complete the same 25 as the first wait.
  EXPECT_EQ(framesUntil(true), 24) << "the same wait again, then it sees the player";
  EXPECT_EQ(hero().currentHealth, 100.0f);
}

// Sideways trap.

TEST_F(KitTraps, ASidewaysTrapStartsRightAndOvershootsEachEdgeByAtMostOneStep) {
  const float start = 10, step = 3 * kStep; // the fixture's start; SetUp's frame moved it right
  EXPECT_GT(x("Saw"), start);
  float lo = start, hi = start;
  // 200 frames at 0.06 each cover 12 units, nearly three round trips between 9 and 11, so both
  // edges are reached more than once.
  for (int i = 0; i < 200; ++i) {
    frames(1);
    lo = std::min(lo, x("Saw"));
    hi = std::max(hi, x("Saw"));
  }
  EXPECT_GE(hi, start + 1);
  EXPECT_LE(hi, start + 1 + step + 1e-4f);
  EXPECT_LE(lo, start - 1);
  EXPECT_GE(lo, start - 1 - step - 1e-4f);
}

TEST_F(KitTraps, ASidewaysTrapHurtsOnTouch) {
  place("Hero", {10, 0.5f});
  // Two frames of contact cost one health: this trap hurts on touch and not once a frame as the
  // fire does.
  frames(2);
  EXPECT_EQ(hero().currentHealth, 99.0f);
}

} // namespace
} // namespace kittest
