/*
 * Drives the sword through direct attack() calls, and once through the F key, and checks the order
 * of its rules. A request first moves the attack point to the side the character faces; without
 * the sword it ends there, and during the cooldown it only counts time off. A ready sword stops
 * the character, damages the enemies in reach, picks one of two sounds, spawns the slash chosen by
 * `counter` and starts the cooldown. Enemies lose health inside the call but die in a later frame.
 */
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera_shake.hpp"
#include "game/player/weaponScript.hpp"
#include "tests/combat/combat_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace combattest {
namespace {

class Sword : public Arena {
public:
  void SetUp() override {
    Arena::SetUp();
    // The arena starts without the sword; with this flag off, attack() would end after moving the
    // attack point.
    sword().gotSword = true;
  }
  gf::Vec3 attackPoint() { return object("Player1/AttackPoint").transform().position(); }
  int slashes() { return count("Slash0") + count("Slash1") + count("Slash2"); }
  int shakes() { return static_cast<int>(gf::CameraShaker::of(engine).activeCount()); }
};

TEST_F(Sword, TheFirstFrameFindsTheGunOfTheObjectTaggedWeapon) {
  EXPECT_EQ(sword().weapon.get(), object("Gun").getComponent<weaponScript>());
  EXPECT_NE(sword().weapon.get(), nullptr);
}

TEST_F(Sword, ALevelWithoutAGunIsNoFault) {
  frames(1);
  object("Gun").setTag("Untagged");
  gf::LogCapture log;
  // A component added after the tag is gone runs its own lookup in the next frame and finds
  // nothing, while the existing sword made its lookup during SetUp.
  meleeAttack& late = engine.activeScene().createObject("Late").addComponent<meleeAttack>();
  frames(1);
  EXPECT_EQ(late.weapon.get(), nullptr);
  EXPECT_FALSE(log.contains("missing reference"));
}

TEST_F(Sword, WithoutTheSwordARequestOnlyMovesTheAttackPoint) {
  sword().gotSword = false;
  // A `dir` of 1 faces left, so the attack point goes to x - 1. In the arena's starting state it
  // goes to x + 1.
  hero().dir = 1;
  body().setVelocity({2, -3});
  sword().attack();
  EXPECT_NEAR(attackPoint().x, hero().transform().position().x - 1, 1e-6f);
  EXPECT_EQ(slashes(), 0);
  EXPECT_EQ(foe("Bat").currentHealth, 10.0f);
  EXPECT_EQ(sword().timeBtwAttack, 0.0f);
  EXPECT_EQ(body().velocity(), gf::Vec2(2, -3));
}

TEST_F(Sword, AStrokeDamagesEveryEnemyInReachOnceWithOneSoundAndShake) {
  body().setVelocity({3, -5}); // in mid-air the stroke stops the fall too
  sword().attack();

  EXPECT_EQ(body().velocity(), gf::Vec2(0, 0));
  EXPECT_NEAR(attackPoint().x, hero().transform().position().x + 1, 1e-6f);
  EXPECT_EQ(foe("Bat").currentHealth, 6.0f);
  // 3 - 4 is kept as -1, and the slime still exists until its own frame step runs.
  EXPECT_EQ(foe("Slime").currentHealth, -1.0f);
  EXPECT_TRUE(sword().hit);
  EXPECT_TRUE(sound("Player1/SlashSound").isPlaying());
  EXPECT_FALSE(sound("Player1/WieldSound").isPlaying());
  // One for the stroke, though two enemies were struck.
  EXPECT_EQ(shakes(), 1);
  EXPECT_FLOAT_EQ(sword().timeBtwAttack, 0.3f);
  ASSERT_EQ(count("Slash0"), 1);
  EXPECT_EQ(only("Slash0").transform().position(), attackPoint());
  EXPECT_EQ(only("Slash0").transform().rotation(), gf::Quat{});

  frames(1);
  EXPECT_TRUE(gone("Slime")) << "the slime dies in its own next frame step";
  EXPECT_FALSE(gone("Bat"));
}

TEST_F(Sword, CollidersWithoutHealthCountAsFoundButAreSkipped) {
  hero().dir = 1; // the rock is on the left, on the enemy layer
  sword().attack();
  // `hit` and the slash sound depend on finding a collider on the enemy layer, not on dealing
  // damage: the rock has no health to lose.
  EXPECT_TRUE(sword().hit);
  EXPECT_TRUE(sound("Player1/SlashSound").isPlaying());
  EXPECT_EQ(foe("Bat").currentHealth, 10.0f);
  EXPECT_EQ(foe("Slime").currentHealth, 3.0f);
  ASSERT_EQ(count("Slash0"), 1);
  const gf::Vec3 turn = only("Slash0").transform().rotation().eulerAngles();
  EXPECT_NEAR(turn.z, 180, 1e-3f) << "facing left turns the slash half round";
}

TEST_F(Sword, AStrokeIntoEmptyAirSwingsAndStillCoolsDown) {
  place({15, 0.5f});
  frames(1);
  sword().attack();
  EXPECT_FALSE(sword().hit);
  EXPECT_TRUE(sound("Player1/WieldSound").isPlaying());
  EXPECT_FALSE(sound("Player1/SlashSound").isPlaying());
  EXPECT_EQ(shakes(), 0);
  EXPECT_EQ(slashes(), 1);
  EXPECT_FLOAT_EQ(sword().timeBtwAttack, 0.3f);
}

// Counters 0, 1 and 2 each spawn their own slash and advance, with 2 going back to 0. Any other
// value, such as 3 or -1, spawns none and stays as it is, while damage is dealt all the same.
struct SlashCase {
  int counter;
  const char* spawned; // nullptr: none
  int next;
};
void PrintTo(const SlashCase& c, std::ostream* os) { *os << "counter " << c.counter; }

class SwordSlash : public Sword, public ::testing::WithParamInterface<SlashCase> {};

TEST_P(SwordSlash, TheCounterPicksTheEffectAndAdvances) {
  const SlashCase c = GetParam();
  sword().counter = c.counter;
  sword().attack();
  EXPECT_EQ(slashes(), c.spawned ? 1 : 0);
  if (c.spawned) {
    EXPECT_EQ(count(c.spawned), 1);
  }
  EXPECT_EQ(sword().counter, c.next);
  EXPECT_EQ(foe("Bat").currentHealth, 6.0f) << "the stroke lands whatever the counter";
}

INSTANTIATE_TEST_SUITE_P(Counter, SwordSlash,
                         ::testing::Values(SlashCase{0, "Slash0", 1}, SlashCase{1, "Slash1", 2},
                                           SlashCase{2, "Slash2", 0}, SlashCase{3, nullptr, 3},
                                           SlashCase{-1, nullptr, -1}),
                         [](const auto& info) {
                           const int c = info.param.counter;
                           // A test name may not hold a minus sign, so -1 becomes "minus1".
                           return (c < 0 ? "minus" : "") + std::to_string(c < 0 ? -c : c);
                         });

TEST_F(Sword, StrokesCycleThroughTheThreeEffectsOneCooldownApart) {
  place({15, 0.5f});
  for (const char* next : {"Slash0", "Slash1", "Slash2", "Slash0"}) {
    // Earlier slashes are still in the scene, so the fourth stroke is measured against the Slash0
    // left by the first.
    const int before = count(next);
    sword().attack();
    EXPECT_EQ(count(next), before + 1) << next;
    frames(16); // 0.32 s: past the 0.3 s cooldown
  }
  EXPECT_EQ(slashes(), 4);
  // Four strokes take the counter 0, 1, 2, 0 and leave it at 1.
  EXPECT_EQ(sword().counter, 1);
}

TEST_F(Sword, ARequestDuringTheCooldownOnlyShortensIt) {
  // Frame times that add up exactly: four frames of 1/16 s make the 0.25 s cooldown.
  sword().startTimeBtwAttack = 0.25f;
  sword().attack();
  frames(3, 0.0625f);
  // 0.25 - 3 * 0.0625. These values are exact in binary, which allows a comparison without
  // tolerance and lets the next request land exactly on 0.
  EXPECT_EQ(sword().timeBtwAttack, 0.0625f);

  // The request that brings the cooldown to 0 does not strike itself; it takes another one to do
  // so.
  sword().attack(); // counts one more frame off, strikes nothing
  EXPECT_EQ(sword().timeBtwAttack, 0.0f);
  EXPECT_EQ(slashes(), 1);
  EXPECT_EQ(foe("Bat").currentHealth, 6.0f);

  sword().attack(); // at 0 the sword is ready
  EXPECT_EQ(slashes(), 2);
  EXPECT_EQ(foe("Bat").currentHealth, 2.0f);
}

TEST_F(Sword, OnePressOfFStrikesOnceAndASecondCallInTheSameFrameFindsTheCooldown) {
  key("f", true);
  frames(1);
  EXPECT_EQ(slashes(), 1);
  EXPECT_EQ(foe("Bat").currentHealth, 6.0f);
  // Both the sword's and the character's input maps asked: the second request and the frame
  // countdown each took one frame off the cooldown.
  EXPECT_FLOAT_EQ(sword().timeBtwAttack, 0.3f - 0.02f - 0.02f);

  // A further call in the same frame meets the cooldown too.
  const float left = sword().timeBtwAttack;
  sword().attack();
  // From 0.26 s to 0.24 s: a refused request shortens the wait by the current frame time, even
  // several times in one frame.
  EXPECT_FLOAT_EQ(sword().timeBtwAttack, left - 0.02f);
  EXPECT_EQ(slashes(), 1);
}

} // namespace
} // namespace combattest
