/*
 * Moves the character onto the arena's pickups and checks the ability flag, the puff, the shared
 * sound and the pickup's removal. Contacts arise only when frames run, so each test places the
 * character first and then steps. Four flags live on the character and one on its sword. The later
 * tests cover what must not fire a pickup, what a reload does to the flags, and what the
 * double-jump flag leaves unchanged.
 */
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/physics/physics.hpp"
#include "game/abilities/Ability1.hpp"
#include "game/abilities/ability2.hpp"
#include "game/abilities/bashAbility.hpp"
#include "game/abilities/glideAbility.hpp"
#include "game/abilities/swordAbility.hpp"
#include "tests/combat/combat_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace combattest {
namespace {

class Pickups : public Arena {
public:
  bool abilitySoundPlays() { return sound("SoundManager/AbilitySound").isPlaying(); }
  /// Every flag a pickup may set, character's first, the sword's last.
  std::vector<bool> flags() {
    // `PickupCase::flag` indexes this list, so a change of order here must be repeated in the
    // cases below.
    return {hero().gotDash, hero().gotDoubleJump, hero().gotBash, hero().gotGlide,
            sword().gotSword};
  }
};

using gftest::PrintTo;

// `name` serves as both the object's path and the test's name, so it must stay a plain identifier.
// `sound` is false for the double jump alone, which leaves the shared ability sound silent.
struct PickupCase {
  const char* name;
  float x;
  int flag; // index into flags()
  bool sound;
};

class Pickup : public Pickups, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(Pickup, TouchingItSetsItsOneFlagLeavesTheEffectAndRemovesIt) {
  const PickupCase c = GetParam();
  // The solid double-jump pickup is touched from the side, the triggers by standing in them.
  place({c.flag == 1 ? c.x - 0.6f : c.x, 0.5f});
  frames(2);

  // Comparing the whole list also catches a pickup that sets a second flag.
  std::vector<bool> expected(5, false);
  expected[c.flag] = true;
  EXPECT_EQ(flags(), expected);
  EXPECT_TRUE(gone(c.name));
  EXPECT_EQ(count("PickupPuff"), 1);
  // The puff stands at the pickup's place, not the character's: for the double jump that is x 40,
  // while the character was put at 39.4.
  EXPECT_EQ(only("PickupPuff").transform().position(), gf::Vec3(c.x, 0.5f, 0));
  EXPECT_EQ(abilitySoundPlays(), c.sound);
}

INSTANTIATE_TEST_SUITE_P(EachPickup, Pickup,
                         ::testing::Values(PickupCase{"DashPickup", 30, 0, true},
                                           PickupCase{"DoubleJumpPickup", 40, 1, false},
                                           PickupCase{"BashPickup", 50, 2, true},
                                           PickupCase{"GlidePickup", 60, 3, true},
                                           PickupCase{"SwordPickup", 70, 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// No frame is run here, because the one in `SetUp` is enough for the lookups. The sword pickup
// holds the `meleeAttack`, the two others the character.
TEST_F(Pickups, TheFirstFrameFindsTheHolders) {
  EXPECT_EQ(object("DashPickup").getComponent<Ability1>()->player.get(), &hero());
  EXPECT_EQ(object("DoubleJumpPickup").getComponent<ability2>()->player.get(), &hero());
  EXPECT_EQ(object("SwordPickup").getComponent<swordAbility>()->ma.get(), &sword());
}

TEST_F(Pickups, TheDoubleJumpPickupIgnoresATriggerOverlap) {
  // This pickup answers solid contact only. As a trigger it lets the character stand inside it,
  // and nothing happens.
  object("DoubleJumpPickup").getComponent<gf::BoxCollider>()->setTrigger(true);
  place({40, 0.5f});
  frames(3);
  EXPECT_FALSE(hero().gotDoubleJump);
  EXPECT_FALSE(gone("DoubleJumpPickup"));
}

TEST_F(Pickups, ThingsThatAreNotTheCharacterLeaveThemAlone) {
  // One crate goes beside the solid double-jump pickup, its edge 0.3 from the pickup's centre, and
  // the other inside the bash trigger, so both kinds of contact are tried.
  for (float x : {40.0f - 0.55f, 50.0f}) {
    gf::SceneObject& crate = engine.activeScene().createObject("Crate");
    crate.transform().setPosition({x, 0.3f, 0});
    crate.addComponent<gf::RigidBody>();
    crate.addComponent<gf::BoxCollider>().setSize({0.5f, 0.5f});
  }
  frames(10);
  EXPECT_FALSE(gone("DoubleJumpPickup"));
  EXPECT_FALSE(gone("BashPickup"));
  EXPECT_EQ(flags(), std::vector<bool>(5, false));
}

TEST_F(Pickups, TwoContactsInOneStepFireAPickupOnceGuardedOrNot) {
  // A second collider on the character: each pickup sees two contacts begin in the same step.
  // The engine sends no contacts to an object being destroyed, so even the unguarded dash
  // pickup fires once.
  object("Player1").addComponent<gf::CircleCollider>().setRadius(0.3f);
  place({30, 0.5f});
  frames(2);
  EXPECT_EQ(count("PickupPuff"), 1);
  place({50, 0.5f});
  frames(2);
  // The first puff is still there, so 2 means one for each pickup.
  EXPECT_EQ(count("PickupPuff"), 2);
  EXPECT_TRUE(hero().gotDash);
  EXPECT_TRUE(hero().gotBash);
}

TEST_F(Pickups, AGuardedPickupThatHasFiredIgnoresFurtherContacts) {
  // Puts the pickup in the state of having fired while it still exists, which normal play leaves
  // by destroying it. Flag, puff, sound and removal must all stay off.
  object("GlidePickup").getComponent<glideAbility>()->abilityTriggered = true;
  place({60, 0.5f});
  frames(3);
  EXPECT_FALSE(hero().gotGlide);
  EXPECT_FALSE(gone("GlidePickup"));
  EXPECT_EQ(count("PickupPuff"), 0);
  EXPECT_FALSE(abilitySoundPlays());
}

TEST_F(Pickups, FlagsLastOnlyForTheLevel) {
  place({60, 0.5f});
  frames(2);
  ASSERT_TRUE(hero().gotGlide);

  // Loading the same scene again builds its objects anew, so the character and the pickup are
  // looked up afresh afterwards. The frame that follows does the work of the one in `SetUp`.
  ASSERT_TRUE(engine.scenes().loadNow(sceneName("combat", "arena")));
  frames(1);
  EXPECT_FALSE(hero().gotGlide) << "back to the scene's value";
  EXPECT_FALSE(gone("GlidePickup"));
}

TEST_F(Pickups, TheDoubleJumpFlagGivesNoAirJump) {
  place({40 - 0.6f, 0.5f});
  frames(2);
  ASSERT_TRUE(hero().gotDoubleJump);

  // Off the ground without a ground jump since the level began: no jump at all.
  body().setGravityScale(0);
  // High above the ground and away from every pickup. With gravity off the velocity stays exactly
  // zero, so any jump would show in it.
  place({20, 5});
  frames(1);
  hero().Jump();
  EXPECT_EQ(body().velocity(), gf::Vec2(0, 0));
  EXPECT_EQ(hero().numberOfJumps, 0);
}

} // namespace
} // namespace combattest
