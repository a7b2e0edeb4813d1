/*
 * Drives a Health component in a small scene with a hero and an enemy dummy, checking hits, death,
 * invulnerability, healing, the bar and pickups. Tests hit or heal through direct calls, run
 * frames of 0.02 s where time must pass, then read back the health, the animation triggers, the
 * sprite colour and whether the two layers collide. That last switch belongs to the engine and not
 * to the scene or the owner, so several tests end an invulnerability early and check that it is
 * given back.
 */
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"
#include "game/kit/enemy/EnemyFireballHolder.hpp"
#include "game/kit/health/Health.hpp"
#include "game/kit/traps/Enemy_Sideways.hpp"
#include "tests/kit/kit_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace kittest {
namespace {

class HealthLevel : public KitLevel {
public:
  HealthLevel() : KitLevel("health") {}
  // Gives the components their first frame before a test looks at them; the bar test reads its
  // fill amounts straight after this.
  void SetUp() override { frames(1); }
  Health& hero() { return health("Hero"); }
  gf::AnimationController& heroAnim() { return anim("Hero"); }
  gf::Color heroColor() { return get<gf::SpriteRenderer>("Hero").color; }
};

using gftest::PrintTo;

struct HitCase {
  const char* name;
  float damage;
  float health; // left of 3
  bool hurt;
  bool die;
};

class Hits : public HealthLevel, public ::testing::WithParamInterface<HitCase> {};

// A hit ends one of two ways: it hurts and starts the invulnerability, or it empties the health
// and kills. So `hurt` is also the expected `invulnerable`, and `die` the expected `dead`.
TEST_P(Hits, OneHitOfThree) {
  const HitCase& c = GetParam();
  hero().TakeDamage(c.damage);
  EXPECT_EQ(hero().currentHealth, c.health);
  EXPECT_EQ(heroAnim().isTriggerSet("hurt"), c.hurt);
  EXPECT_EQ(heroAnim().isTriggerSet("die"), c.die);
  EXPECT_EQ(hero().dead, c.die);
  EXPECT_EQ(hero().invulnerable, c.hurt);
}

// The health stays within 0 and 3: 7.5 damage leaves 0, not -4.5, and -2 leaves 3, not 5. A hit of
// zero or less still counts as a hit.
INSTANTIATE_TEST_SUITE_P(Health, Hits,
                         ::testing::Values(HitCase{"Some", 1, 2, true, false},
                                           HitCase{"ExactlyAllKills", 3, 0, false, true},
                                           HitCase{"MoreThanAll", 7.5f, 0, false, true},
                                           HitCase{"ZeroStillHurts", 0, 3, true, false},
                                           HitCase{"NegativeHealsClamped", -2, 3, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthLevel, InvulnerabilityFlashesAndStopsLayersTenAndElevenColliding) {
  hero().TakeDamage(1); // 2 flashes over 1 s: a quarter second each colour
  const gf::Color halfRed{1, 0, 0, 0.5f};
  EXPECT_EQ(heroColor(), halfRed);
  EXPECT_FALSE(layersCollide());
  // The checks fall well inside the colour phases: 6 frames are 0.12 s, 19 are 0.38 s, 32 are 0.64
  // s, 45 are 0.90 s, and 55 are 1.10 s, past the end.
  frames(6);
  EXPECT_EQ(heroColor(), halfRed);
  frames(13);
  EXPECT_EQ(heroColor(), gf::Color::white());
  frames(13);
  EXPECT_EQ(heroColor(), halfRed);
  frames(13);
  EXPECT_EQ(heroColor(), gf::Color::white());
  EXPECT_TRUE(hero().invulnerable);
  EXPECT_FALSE(layersCollide());
  frames(10);
  EXPECT_FALSE(hero().invulnerable);
  EXPECT_TRUE(layersCollide());
  hero().TakeDamage(1);
  EXPECT_EQ(hero().currentHealth, 1.0f) << "hits land again afterwards";
}

TEST_F(HealthLevel, AHitDuringTheInvulnerabilityChangesNothing) {
  hero().TakeDamage(1);
  // The first hit left this trigger set; once cleared, it can show whether a later hit sets it
  // again.
  heroAnim().resetTrigger("hurt");
  frames(5);
  hero().TakeDamage(1);
  hero().TakeDamage(-5);
  EXPECT_EQ(hero().currentHealth, 2.0f);
  EXPECT_FALSE(heroAnim().isTriggerSet("hurt"));
}

TEST_F(HealthLevel, WithoutFlashesTheInvulnerabilityEndsAtOnce) {
  hero().numberOfFlashes = 0;
  hero().TakeDamage(1);
  EXPECT_FALSE(hero().invulnerable);
  EXPECT_TRUE(layersCollide());
  hero().TakeDamage(1);
  EXPECT_EQ(hero().currentHealth, 1.0f);
}

TEST_F(HealthLevel, DeathPlaysOnceSwitchesOffTheListAndHealingDoesNotRevive) {
  Health& dummy = health("Dummy");
  dummy.TakeDamage(2);
  EXPECT_TRUE(dummy.dead);
  EXPECT_FALSE(get<Enemy_Sideways>("Dummy").enabled());
  EXPECT_FALSE(get<EnemyFireballHolder>("Dummy").enabled());
  EXPECT_TRUE(get<gf::BoxCollider>("Dummy").enabled()) << "only the listed components";
  anim("Dummy").resetTrigger("die");
  dummy.TakeDamage(1);
  EXPECT_EQ(dummy.currentHealth, 0.0f);
  EXPECT_FALSE(anim("Dummy").isTriggerSet("die"));
  // Healing still raises a dead owner's number, from 0 to 1.5, but neither clears `dead` nor
  // switches the listed components back on.
  dummy.AddHealth(1.5f);
  EXPECT_EQ(dummy.currentHealth, 1.5f);
  EXPECT_TRUE(dummy.dead);
  EXPECT_FALSE(get<Enemy_Sideways>("Dummy").enabled());
}

TEST_F(HealthLevel, AnEnemysInvulnerabilityNeitherShieldsNorExposesThePlayer) {
  Health& dummy = health("Dummy"); // on layer 11
  dummy.TakeDamage(1);
  EXPECT_TRUE(dummy.invulnerable);
  EXPECT_TRUE(layersCollide()) << "the player stays open to the traps";
  dummy.TakeDamage(1);
  EXPECT_EQ(dummy.currentHealth, 1.0f) << "its own flag turns the hit away";

  // No frame has run since the dummy was hit, so both invulnerabilities overlap here and the end
  // of one must not undo the other's hold on the layers.
  hero().TakeDamage(1);
  ASSERT_FALSE(layersCollide());
  object("Dummy").setActive(false); // the enemy's invulnerability ends first
  EXPECT_FALSE(layersCollide()) << "the player's goes on";
  frames(60);
  EXPECT_TRUE(layersCollide());
}

TEST_F(HealthLevel, DeactivatingAnInvulnerableOwnerEndsItsInvulnerability) {
  hero().TakeDamage(1);
  object("Hero").setActive(false); // its routine ends with it
  EXPECT_TRUE(layersCollide());
  EXPECT_EQ(heroColor(), gf::Color::white());
  object("Hero").setActive(true);
  hero().TakeDamage(1);
  EXPECT_EQ(hero().currentHealth, 1.0f);
}

TEST_F(HealthLevel, ASceneChangeDuringAnInvulnerabilityLeavesTheLayersColliding) {
  hero().TakeDamage(1);
  ASSERT_FALSE(layersCollide());
  engine.scenes().loadScene("kit health");
  frames(1);
  EXPECT_TRUE(layersCollide()) << "the collision matrix outlives the scene";
}

TEST_F(HealthLevel, TheBarReadsTheTotalOnceAndTheHealthLeftEveryFrame) {
  gf::Image& total = get<gf::Image>("Canvas/Bar/Total");
  gf::Image& current = get<gf::Image>("Canvas/Bar/Current");
  EXPECT_FLOAT_EQ(total.fillAmount, 0.3f);
  EXPECT_FLOAT_EQ(current.fillAmount, 0.3f);
  hero().TakeDamage(1);
  frames(1);
  EXPECT_FLOAT_EQ(current.fillAmount, 0.2f);
  hero().startingHealth = 12; // an upgrade after the first frame
  // 2 left plus 10 makes 12, which the raised starting health allows. The bar counts in tenths, so
  // 1.2 is cut to 1, while the total keeps the 0.3 it read at the start.
  hero().AddHealth(10);
  frames(1);
  EXPECT_FLOAT_EQ(total.fillAmount, 0.3f);
  EXPECT_FLOAT_EQ(current.fillAmount, 1.0f) << "twelve units fill the bar, no more";
}

struct PickupCase {
  const char* name;
  float damageBefore;
  float healthAfter;
};

class Pickups : public HealthLevel, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(Pickups, APickupIsUsedUpOnTouch) {
  // Even a hit of 0 would start an invulnerability; without flashes it is over before the hero
  // reaches the heart.
  hero().numberOfFlashes = 0;
  hero().TakeDamage(GetParam().damageBefore);
  place("Hero", {5, 0.5f});
  frames(2);
  EXPECT_EQ(hero().currentHealth, GetParam().healthAfter);
  EXPECT_FALSE(object("Heart").activeSelf());
}

// The heart gives back 1: 3 - 2 + 1 = 2. At full health it adds nothing and is used up all the
// same.
INSTANTIATE_TEST_SUITE_P(Health, Pickups,
                         ::testing::Values(PickupCase{"Hurt", 2, 2},
                                           PickupCase{"AtFullHealth", 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthLevel, OnlyThePlayerTakesAPickup) {
  gf::SceneObject& crate = engine.activeScene().createObject("Crate");
  crate.transform().setPosition({5, 0.5f, 0});
  crate.addComponent<gf::RigidBody>();
  crate.addComponent<gf::BoxCollider>().setSize({0.5f, 0.5f});
  frames(3);
  EXPECT_TRUE(object("Heart").activeSelf());
}

} // namespace
} // namespace kittest
