/*
 * Hits the arena's bat and slime through `TakeDamage` and checks two separate moments: what the
 * hit changes at once (health, bar shown, stun, blood, red flash) and what later frames bring
 * (death and its effects, the draining bar, the end of flash and stun). `SetUp` has already run
 * one frame, so health is filled before a test's first hit. Time passes only in `frames`, at 0.02
 * s a frame, and most expected values are durations turned into frame counts.
 */
#include <optional>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"
#include "tests/combat/combat_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace combattest {
namespace {

// Must equal the colour the fixture gives the bat, since the flash test compares it exactly with
// what is restored.
constexpr gf::Color kBatColour{0.2f, 0.4f, 0.6f, 1};

class Enemy : public Arena {
public:
  gf::Color batColour() { return object("Bat").getComponent<gf::SpriteRenderer>()->color; }
};

TEST_F(Enemy, TheFirstFrameFillsHealth) {
  EXPECT_EQ(foe("Bat").currentHealth, 10.0f);
  EXPECT_EQ(foe("Slime").currentHealth, 3.0f);
  EXPECT_FALSE(foe("Bat").IsStunned);
}

using gftest::PrintTo;

// `health` is 10 less `damage` with no clamping at either end: −3 heals past the full value to 13,
// and 15 leaves −5. `dies` holds from exactly 0 downwards.
struct HitCase {
  int damage;
  float health;
  bool dies;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << "damage " << c.damage; }

class EnemyHit : public Enemy, public ::testing::WithParamInterface<HitCase> {};

// Checks made before `frames(1)` see the hit alone, and those after it see the enemy's own update,
// where the death happens. A hit of 0 or less passes through the same steps as a real one, so it
// also bleeds, flashes and stuns.
TEST_P(EnemyHit, EveryHitShowsTheBarStunsBleedsAndFlashesAndOnlyTheNextFrameKills) {
  const HitCase c = GetParam();
  foe("Bat").TakeDamage(c.damage);

  EXPECT_EQ(foe("Bat").currentHealth, c.health);
  EXPECT_TRUE(object("BatBar").activeSelf());
  EXPECT_TRUE(foe("Bat").IsStunned);
  EXPECT_EQ(count("Blood"), 1);
  EXPECT_EQ(only("Blood").transform().position(), gf::Vec3(1.5f, 1, 0));
  EXPECT_EQ(batColour(), gf::Color::red());
  EXPECT_FALSE(object("Bat").destroying()) << "the hit itself never kills";

  frames(1);
  EXPECT_EQ(gone("Bat"), c.dies);
  EXPECT_EQ(count("Coin"), c.dies ? 1 : 0);
  EXPECT_EQ(count("DeathPuff"), c.dies ? 1 : 0);
  // The bar is an object apart from the bat, so it can still be read after the bat is gone. With
  // 15 damage the target is −5 / 10 = −0.5.
  EXPECT_FLOAT_EQ(bar().target, c.health / 10.0f) << "negative after an overkill";
}

INSTANTIATE_TEST_SUITE_P(Damage, EnemyHit,
                         ::testing::Values(HitCase{4, 6, false}, HitCase{0, 10, false},
                                           HitCase{-3, 13, false}, HitCase{10, 0, true},
                                           HitCase{15, -5, true}),
                         [](const auto& info) {
                           // Test names may not contain a minus sign, so −3 becomes "minus3".
                           const int d = info.param.damage;
                           return (d < 0 ? "minus" : "") + std::to_string(d < 0 ? -d : d);
                         });

TEST_F(Enemy, TheRedFlashLastsATenthOfASecondAndEndsOnTheOwnColourAfterOverlappingHits) {
  foe("Bat").TakeDamage(1);
  // A flash of 0.1 s lasts 5 frames. Counted from the first hit, the others land at frame 2 and
  // the colour is read at frames 4 (red), 6 (first flash over) and 11 (all over).
  frames(2);
  foe("Bat").TakeDamage(1); // inside the first flash
  foe("Bat").TakeDamage(1);
  frames(2);
  EXPECT_EQ(batColour(), gf::Color::red());
  frames(2); // the first flash is over; the later ones restore the same colour
  EXPECT_EQ(batColour(), kBatColour);
  frames(5);
  EXPECT_EQ(batColour(), kBatColour) << "a hit inside a flash must not restore red";
  EXPECT_EQ(foe("Bat").currentHealth, 7.0f);
}

// The hits add up to exactly 10 with no frame between them, so all three land on a bat that is
// still there. The extra frames afterwards would show a second coin, puff or sound if the death
// ran again.
TEST_F(Enemy, SeveralHitsInOneFrameEachCountButTheEnemyDiesOnce) {
  foe("Bat").TakeDamage(3);
  foe("Bat").TakeDamage(3);
  foe("Bat").TakeDamage(4);
  EXPECT_EQ(foe("Bat").currentHealth, 0.0f);
  EXPECT_EQ(count("Blood"), 3);

  frames(3);
  EXPECT_TRUE(gone("Bat"));
  EXPECT_EQ(count("Coin"), 1);
  EXPECT_EQ(only("Coin").transform().position(), gf::Vec3(1.5f, 1, 0));
  EXPECT_EQ(count("DeathPuff"), 1);
  const auto deaths = voices("hero_death");
  ASSERT_EQ(deaths.size(), 1u) << "the death sound outlives the enemy, and plays once";
  EXPECT_EQ(deaths[0]->position, gf::Vec3(1.5f, 1, 0));
  EXPECT_FLOAT_EQ(deaths[0]->volume, 0.7f);
  // A voice without an owner isn't tied to the destroyed bat, so it keeps playing at the place of
  // death.
  EXPECT_FALSE(deaths[0]->owner);
}

TEST_F(Enemy, DeathRemovesTheLinkedBarrierInTheSameFrame) {
  foe("Slime").TakeDamage(3);
  frames(1);
  EXPECT_TRUE(gone("Slime"));
  // A deactivated object is still found by its path, so its presence and its active flag are
  // checked separately.
  ASSERT_FALSE(gone("Gate")) << "the barrier is deactivated, not destroyed";
  EXPECT_FALSE(object("Gate").activeSelf());
  EXPECT_EQ(count("BarrierDust"), 1);
  EXPECT_EQ(only("BarrierDust").transform().position(), gf::Vec3(8, 1.5f, 0));
  EXPECT_TRUE(sound("BreakSound").isPlaying());
}

TEST_F(Enemy, AnEnemyWithoutABarLogsEveryFrameAndOtherwiseWorks) {
  gf::LogCapture log;
  frames(3);
  EXPECT_EQ(log.count("HeathBar is null!"), 0);
  foe("Slime").heathBar = nullptr;
  frames(3);
  EXPECT_EQ(log.count("HeathBar is null!"), 3);
  foe("Slime").TakeDamage(1);
  frames(1);
  EXPECT_EQ(foe("Slime").currentHealth, 2.0f);
  // One more line than before: it comes from the frame, and the hit adds none of its own.
  EXPECT_EQ(log.count("HeathBar is null!"), 4);
}

TEST_F(Enemy, TheBarClosesItsShareOfTheGapEachFrameAndHidesOnlyWhenNotRestarted) {
  gf::Image& fill = *object("BatBar/Fill").getComponent<gf::Image>();
  frames(5);
  EXPECT_EQ(fill.fillAmount, 1.0f) << "the hidden bar does not drain";

  // 0.02 s frames and 0.25 s drains: each frame closes 8 % of what is left.
  foe("Bat").TakeDamage(4);
  frames(1);
  // The first frame closes 0.02 / 0.25 of the gap from 1 to 0.6, which leaves 0.968. Each restart
  // begins at the current fill, so the gap shrinks by a factor of 0.92 a frame and never quite
  // closes while the enemy lives.
  EXPECT_NEAR(fill.fillAmount, 0.6f + 0.4f * 0.92f, 1e-5f);
  frames(9);
  EXPECT_NEAR(fill.fillAmount, 0.6f + 0.4f * std::pow(0.92f, 10.0f), 1e-5f);
  EXPECT_TRUE(object("BatBar/Fill").activeInHierarchy()) << "restarted every frame";

  // The last update of a dead enemy is not restarted: it ends on the exact target, hidden.
  foe("Bat").TakeDamage(10);
  // Damage of 4 and then 10 leaves health at −4, so the last target is −0.4.
  frames(1);
  ASSERT_TRUE(gone("Bat"));
  // A drain of 0.25 s is 12.5 frames long, so the bar is still shown after the death frame and
  // twelve more. The next frame sets the exact target and hides it.
  frames(12);
  EXPECT_TRUE(object("BatBar/Fill").activeSelf());
  frames(1);
  EXPECT_EQ(fill.fillAmount, -0.4f);
  EXPECT_FALSE(object("BatBar/Fill").activeSelf());
}

TEST_F(Enemy, ABarWhoseDrainTakesNoTimeJumpsToTheTargetAndHidesEveryFrame) {
  gf::Image& fill = *object("BatBar/Fill").getComponent<gf::Image>();
  foe("Bat").TakeDamage(4);
  // Three frames leave the fill near 0.6 + 0.4 × 0.92³ = 0.911, far enough from 0.6 for the jump
  // to show.
  frames(3); // draining, restarted every frame
  gf::ObjectBuilder context(engine.activeScene(), "set");
  gf::writeField(bar(), "timeToDrain", 0, context);
  for (int i = 0; i < 2; ++i) {
    frames(1);
    EXPECT_EQ(fill.fillAmount, 0.6f);
    EXPECT_FALSE(object("BatBar/Fill").activeSelf()) << "frame " << i;
  }
}

TEST_F(Enemy, ADeathStepThatMeetsAMissingReferenceStillRunsOnce) {
  gf::LogCapture log;
  foe("Slime").breakSound = nullptr; // the last step of the death fails
  foe("Slime").TakeDamage(3);
  // Five frames would repeat the death each time if the failed step kept the slime alive, so the
  // counts of 1 prove a single run.
  frames(5);
  EXPECT_TRUE(gone("Slime"));
  EXPECT_EQ(count("Coin"), 1);
  EXPECT_EQ(count("DeathPuff"), 1);
  EXPECT_EQ(count("BarrierDust"), 1);
  EXPECT_FALSE(object("Gate").activeSelf());
}

struct StunCase {
  const char* name;
  std::optional<float> stunTime; // none: the component's default
  // The stun time divided by 0.02 s: 0.5 gives 25 and 0.2 gives 10. Zero and negative times are
  // both over by the first frame.
  int stunnedFrames;             // 0.02 s frames after the hit that still see the stun
};

class EnemyStun : public Enemy, public ::testing::WithParamInterface<StunCase> {};

TEST_P(EnemyStun, TheStunEndsStunTimeAfterTheLatestHit) {
  const StunCase c = GetParam();
  if (c.stunTime) foe("Bat").stunTime = *c.stunTime;
  // Damage of 0 stuns without costing health, so repeated hits can't kill the bat.
  foe("Bat").TakeDamage(0);
  frames(3);
  // Frames are counted from this hit. If the first hit's timer still ended the stun, the default
  // case would fail three frames early.
  foe("Bat").TakeDamage(0); // a later hit restarts the stun
  for (int i = 0; i < c.stunnedFrames; ++i) {
    frames(1);
    ASSERT_TRUE(foe("Bat").IsStunned) << "frame " << i;
  }
  frames(1);
  EXPECT_FALSE(foe("Bat").IsStunned);
}

INSTANTIATE_TEST_SUITE_P(Times, EnemyStun,
                         ::testing::Values(StunCase{"halfASecondByDefault", std::nullopt, 25},
                                           StunCase{"set", 0.2f, 10}, StunCase{"zero", 0.0f, 0},
                                           StunCase{"negative", -1.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace combattest
