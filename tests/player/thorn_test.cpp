/*
 * Moves the character or a crate onto thorns, steps the frames and reads what is left of the
 * health. The solid thorns lie around x = -10 and the trigger zone around x = -20. A hit costs 2,
 * so the usual 4 points show one hit as 2. Bashing protects only at the trigger, and only once its
 * stored player is the character.
 */
#include "game/hazards/thorn.hpp"
#include "tests/player/level_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace playertest {
namespace {

class Thorns : public Level {
public:
  void SetUp() override { frames(1); }
  thorn& solid() { return *object("Thorns").getComponent<thorn>(); }
  thorn& zone() { return *object("ThornZone").getComponent<thorn>(); }
};

TEST_F(Thorns, StandingOnThornsHurtsAgainEachTimeTheCooldownEnds) {
  hero().max_health = hero().currentHealth = 10;
  place({-10, 1.0f}); // resting on the thorns' top
  frames(5);
  EXPECT_EQ(hero().currentHealth, 8.0f);
  EXPECT_EQ(solid().player.get(), &hero());
  frames(75); // 1.5 s of cooldown, the character still touching
  EXPECT_EQ(hero().currentHealth, 6.0f);
}

TEST_F(Thorns, TheTriggerHurtsUnlessTheCharacterBashes) {
  body().setGravityScale(0);
  hero().IsBashing = true;
  place({-20, 1});
  frames(3);
  EXPECT_EQ(hero().currentHealth, 4.0f) << "the zone knows the character from the scene";
  hero().IsBashing = false;
  frames(2);
  EXPECT_EQ(hero().currentHealth, 2.0f);
  EXPECT_EQ(zone().player.get(), &hero());
  // Ends the cooldown by hand, so that only the bashing can explain why no further health is lost.
  hero().canTakeDamage = true;
  hero().IsBashing = true;
  frames(2);
  EXPECT_EQ(hero().currentHealth, 2.0f) << "the stored character is bashing";
}

TEST_F(Thorns, ATriggerThatNeverMetTheCharacterHurtsItEvenWhileBashing) {
  // With no stored player there is nobody to find bashing; the contact costs 2 points and fills
  // the reference.
  zone().player = nullptr;
  body().setGravityScale(0);
  hero().IsBashing = true;
  place({-20, 1});
  frames(3);
  EXPECT_EQ(hero().currentHealth, 2.0f);
  EXPECT_EQ(zone().player.get(), &hero());
}

TEST_F(Thorns, TheSolidColliderHurtsABashingCharacter) {
  hero().IsBashing = true;
  place({-10, 1.0f});
  frames(5);
  EXPECT_EQ(hero().currentHealth, 2.0f);
}

using gftest::PrintTo;

struct TouchCase {
  const char* name;
  gf::Vec2 at; // where the character touches the thorns for one physics step
};

// Thorns already brings in the test base class, so only the parameter interface is added.
class ThornTouch : public Thorns, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(ThornTouch, AContactOfASingleStepHurts) {
  body().setGravityScale(0);
  // At y = 0.95 the character sits 0.05 below its resting height on the solid thorns, which makes
  // the two overlap at once.
  place(GetParam().at);
  frames(1);
  place({0, 0.5f});
  frames(3);
  EXPECT_EQ(hero().currentHealth, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Colliders, ThornTouch,
                         ::testing::Values(TouchCase{"solid", {-10, 0.95f}},
                                           TouchCase{"trigger", {-20, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Thorns, AnythingElseTouchingThemLeavesThePlayerEmpty) {
  // Filled beforehand, so that the null found at the end must come from the crate's contact.
  solid().player = &hero();
  gf::SceneObject& crate = engine.activeScene().createObject("Crate");
  crate.transform().setPosition({-10, 1.2f, 0});
  crate.addComponent<gf::RigidBody>();
  crate.addComponent<gf::BoxCollider>().setSize({0.5f, 0.5f});
  frames(40);
  EXPECT_EQ(solid().player.get(), nullptr);
  EXPECT_EQ(hero().currentHealth, 4.0f);
}

} // namespace
} // namespace playertest
