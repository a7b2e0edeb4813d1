/*
 * Checks the kit's enemies: when they see the player and attack, how a patrol turns at its edge,
 * and how the archer's shots are pooled. Tests place the player relative to an enemy, run frames
 * and read timers, clip states, health and positions. An attack has two stages, a sighting that
 * starts the clip and a clip event that does the harm, so the frame counts are chosen to fall
 * before or after that event. Where a limit must be met exactly, the step is 1/32 s, which adds up
 * without rounding.
 */
#include <cmath>
#include <functional>

#include "game/kit/enemy/EnemyPatrol.hpp"
#include "game/kit/enemy/MeleeEnemy.hpp"
#include "game/kit/enemy/RangedEnemy.hpp"
#include "game/kit/traps/EnemyProjectile.hpp"
#include "tests/kit/kit_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace kittest {
namespace {

class KitEnemies : public KitLevel {
public:
  KitEnemies() : KitLevel("enemies") {}
  void SetUp() override { frames(1); }
  MeleeEnemy& brute() { return get<MeleeEnemy>("MeleePatrol/Brute"); }
  RangedEnemy& archer() { return get<RangedEnemy>("Archer"); }
  EnemyPatrol& patrol() { return get<EnemyPatrol>("MeleePatrol"); }
  Health& hero() { return health("Hero"); }
  /// Puts the player on the ground `ahead` units in front of the enemy at `path`.
  void heroAhead(const std::string& path, float ahead) { place("Hero", {x(path) + ahead, 0.5f}); }
  void heroAway() { place("Hero", {-20, 0.5f}); }
};

using gftest::PrintTo;

struct SightCase {
  const char* name;
  const char* path;
  float ahead;
  // Finds the timer through the fixture, because the enemy does not exist yet when the table is
  // built.
  std::function<float&(KitEnemies&)> cooldownTimer;
};

class Sightings : public KitEnemies, public ::testing::WithParamInterface<SightCase> {};

TEST_P(Sightings, TheFirstSightingAttacksAtOnceAndTheCooldownIsAtLeast) {
  const SightCase& c = GetParam();
  const float dt = 1.0f / 32;
  float& timer = c.cooldownTimer(*this);
  // Both enemies get the cooldown, so one body serves both rows.
  brute().attackCooldown = archer().attackCooldown = 2 * dt;
  heroAhead(c.path, c.ahead);
  std::vector<int> attacks;
  for (int f = 0; f < 6; ++f) {
    frames(1, dt);
    // An attack sets the timer to 0. The six frames last 0.1875 s, too short for the archer's
    // throw event at 0.2 s, which restarts the timer as well.
    if (timer == 0) attacks.push_back(f);
  }
  // The timer reads 1/32 in frame 1 and reaches the cooldown of 2/32 in frame 2. Equal is enough;
  // if more were needed, the attacks would fall in frames 0 and 3.
  EXPECT_EQ(attacks, (std::vector<int>{0, 2, 4}));
}

INSTANTIATE_TEST_SUITE_P(
    KitEnemies, Sightings,
    ::testing::Values(SightCase{"Melee", "MeleePatrol/Brute", 1.2f,
                                [](KitEnemies& t) -> float& { return t.brute().cooldownTimer; }},
                      SightCase{"Ranged", "Archer", 2.5f,
                                [](KitEnemies& t) -> float& { return t.archer().cooldownTimer; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitEnemies, TheMeleeHitLandsAtTheClipEventIfThePlayerIsStillThere) {
  heroAhead("MeleePatrol/Brute", 1.2f);
  frames(1);
  EXPECT_EQ(anim("MeleePatrol/Brute").currentStateName(), "attack");
  // Nine frames, 0.18 s, lie before the hit and thirteen, 0.26 s, after it.
  frames(8);
  EXPECT_EQ(hero().currentHealth, 10.0f) << "before the event";
  frames(4);
  EXPECT_EQ(hero().currentHealth, 8.0f);
}

TEST_F(KitEnemies, APlayerWhoLeavesBeforeTheHitIsNotHurt) {
  heroAhead("MeleePatrol/Brute", 1.2f);
  // Long enough for the attack to begin but not to land; the player's place counts again at the
  // event.
  frames(2);
  heroAway();
  frames(30);
  EXPECT_EQ(hero().currentHealth, 10.0f);
}

TEST_F(KitEnemies, ThePlayerBehindTheEnemyIsNotSeen) {
  heroAhead("MeleePatrol/Brute", -1.2f);
  frames(1);
  // The timer starts at infinity, and adding frame time leaves it there, so a finite value would
  // mean an attack.
  EXPECT_TRUE(std::isinf(brute().cooldownTimer));
}

TEST_F(KitEnemies, ThePatrolStandsWhileTheEnemySeesThePlayerAndThenGoesOn) {
  frames(10);
  heroAhead("MeleePatrol/Brute", 1.2f);
  frames(1);
  EXPECT_FALSE(patrol().enabled());
  EXPECT_FALSE(anim("MeleePatrol/Brute").getBool("moving"));
  const float stood = x("MeleePatrol/Brute");
  frames(10);
  EXPECT_EQ(x("MeleePatrol/Brute"), stood);
  heroAway();
  frames(3);
  EXPECT_TRUE(patrol().enabled());
  // The pause does not turn the patrol round or restart it.
  EXPECT_GT(x("MeleePatrol/Brute"), stood) << "on to the right, as before";
}

struct EdgeCase {
  float idleDuration;
  int pausedFrames;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << "idle " << c.idleDuration << " s"; }

class PatrolEdges : public KitEnemies, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(PatrolEdges, OneStepBeyondTheEdgeThenAPauseThenBack) {
  const float dt = 1.0f / 32; // steps of 1/16 unit: the edge at 3 is met exactly
  patrol().idleDuration = GetParam().idleDuration;
  place("MeleePatrol/Brute", {0, 0.5f});
  // 48 steps of 1/16 from 0.
  frames(48, dt);
  ASSERT_EQ(x("MeleePatrol/Brute"), 3.0f);
  frames(1, dt);
  EXPECT_EQ(x("MeleePatrol/Brute"), 3.0625f) << "standing on the edge walks on";
  int paused = 0;
  while (paused < 100) {
    frames(1, dt);
    // Ends on the first step back, which is the position and facing checked below.
    if (x("MeleePatrol/Brute") != 3.0625f) break;
    ++paused;
  }
  EXPECT_EQ(paused, GetParam().pausedFrames);
  EXPECT_EQ(x("MeleePatrol/Brute"), 3.0f);
  EXPECT_EQ(object("MeleePatrol/Brute").transform().localScale().x, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(KitEnemies, PatrolEdges,
                         ::testing::Values(EdgeCase{0, 1}, EdgeCase{0.5f, 17}),
                         [](const auto& info) {
                           return info.param.idleDuration == 0 ? "NoPause" : "HalfSecond";
                         });

TEST_F(KitEnemies, ARangedShotFliesFromTheFirePointAndHurtsThePlayerOnce) {
  heroAhead("Archer", 3.5f);
  frames(15); // the throw event at 0.2 s of the attack clip
  ASSERT_TRUE(object("ArcherShots/S1").activeSelf());
  // Counted from the sighting it would be near 0.3 s; counted from the throw it is about 0.1 s.
  EXPECT_LT(archer().cooldownTimer, 0.15f) << "the throw restarted the cooldown";
  frames(20);
  EXPECT_EQ(hero().currentHealth, 9.0f);
  EXPECT_TRUE(get<EnemyProjectile>("ArcherShots/S1").hit);
  frames(20);
  EXPECT_FALSE(object("ArcherShots/S1").activeSelf()) << "back in the pool after exploding";
}

TEST_F(KitEnemies, WithEveryShotInFlightTheFirstIsTakenBack) {
  archer().RangedAttack();
  frames(10);
  archer().RangedAttack();
  frames(10);
  // Read before the third throw, to show that the first shot had left the fire point at 10.8.
  const float far = x("ArcherShots/S1");
  archer().RangedAttack();
  EXPECT_TRUE(object("ArcherShots/S2").activeSelf());
  // No frame has run since the throw, so the shot is exactly at the fire point.
  EXPECT_EQ(x("ArcherShots/S1"), 10.8f);
  EXPECT_GT(far, 10.8f);
}

TEST_F(KitEnemies, AShotThatHitsAWallExplodesWithoutDamageAndOneThatMissesGoesBackInTime) {
  archer().RangedAttack();
  frames(150); // 14 units to the wall at 6 units per second
  EXPECT_TRUE(get<EnemyProjectile>("ArcherShots/S1").hit);
  EXPECT_EQ(hero().currentHealth, 10.0f);
  object("Wall").setActive(false);
  frames(30);
  // The first shot has gone back to the pool by now, so S1 is the one thrown again.
  archer().RangedAttack();
  // 2.96 s of flight, and 3.04 s after the four frames below.
  frames(148);
  EXPECT_TRUE(object("ArcherShots/S1").activeSelf());
  frames(4);
  EXPECT_FALSE(object("ArcherShots/S1").activeSelf()) << "3 s of flight at most";
}

TEST_F(KitEnemies, ADeadEnemyNeitherWalksNorAttacks) {
  health("MeleePatrol/Brute").TakeDamage(3);
  frames(1);
  const float at = x("MeleePatrol/Brute");
  heroAhead("MeleePatrol/Brute", 1.2f);
  // 0.8 s, well past the moment at which a living enemy's hit would land.
  frames(40);
  EXPECT_EQ(x("MeleePatrol/Brute"), at);
  EXPECT_FALSE(anim("MeleePatrol/Brute").getBool("moving"));
  EXPECT_EQ(hero().currentHealth, 10.0f);
  EXPECT_EQ(anim("MeleePatrol/Brute").currentStateName(), "die");
}

TEST_F(KitEnemies, TheShotHolderMirrorsItsEnemy) {
  object("Archer").transform().setLocalScale({-1, 1, 1});
  // The holder copies the scale during a frame, not at the moment it is set.
  frames(1);
  EXPECT_EQ(object("ArcherShots").transform().localScale().x, -1.0f);
}

} // namespace
} // namespace kittest
