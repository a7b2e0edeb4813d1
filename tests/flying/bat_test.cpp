/*
 * Flies the bat and the little bird around a player held still and checks chasing, flying home,
 * the dash sound, facing and the bounce after a sword hit. Creatures are placed by hand, then
 * frames of 0.02 s are run and the distance covered is compared with speed times time. The sword's
 * hit flag is state shared by the creatures: whichever creature reacts first clears it. A creature
 * needs a frame after waking before it takes part.
 */
#include "engine/audio/audio_source.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/flyingEnemy1.hpp"
#include "game/enemies/littleBird.hpp"
#include "game/player/meleeAttack.hpp"
#include "tests/flying/sky_fixture.hpp"

namespace flyingtest {
namespace {

class Bats : public Sky {
public:
  void SetUp() override {
    Sky::SetUp();
    // Both creatures steer by the player's position, so a player that fell or slid would spoil the
    // distances computed here.
    hold({0, 0.5f});
  }
  meleeAttack& sword() { return *object("Player1").getComponent<meleeAttack>(); }
  gf::RigidBody& rbOf(const std::string& name) {
    return *object(name).getComponent<gf::RigidBody>();
  }
  gf::AudioSource& dash() { return sound("Bat/DashSound"); }
};

TEST_F(Bats, TheBatChasesOnlyWhileThePlayerIsStrictlyInsideItsSight) {
  struct Case {
    gf::Vec2 offset; // from the player
    bool chases;
  };
  // Sight is 5 and the comparison is strict: (2.4, 3.2) is 4 away and chases, while (3, 4) is
  // exactly 5 away and goes home.
  const Case cases[] = {{{2.4f, 3.2f}, true},
                        {{3, 4}, false},
                        {{0, 4.99f}, true},
                        {{-3, -4}, false},
                        {{0, 6}, false}};
  wake("Bat");
  frames(1);
  for (const Case& c : cases) {
    put("Bat", {-50, 3}); // out of sight while the sound routine runs out
    // A play begun by the case before must end first, or the check that no sound plays would still
    // hear it.
    frames(int(dash().clip()->length() / kDt) + 2);
    const gf::Vec2 from = heroAt() + c.offset;
    put("Bat", from);
    frames(1);
    const float toHero = gf::Vec2::distance(where("Bat"), heroAt());
    const float toHome = gf::Vec2::distance(where("Bat"), where("BatHome"));
    if (c.chases) {
      EXPECT_NEAR(toHero, gf::Vec2::distance(from, heroAt()) - 2 * kDt, 1e-5f) << c.offset.y;
      EXPECT_TRUE(dash().isPlaying());
    } else {
      EXPECT_NEAR(toHome, gf::Vec2::distance(from, where("BatHome")) - 2 * kDt, 1e-5f);
      EXPECT_FALSE(dash().isPlaying()) << c.offset.x << "," << c.offset.y;
    }
  }
}

TEST_F(Bats, TheDashSoundRepeatsBackToBackWhileTheChaseLasts) {
  wake("Bat");
  put("Bat", {1, 2});
  frames(1);
  ASSERT_TRUE(dash().isPlaying());
  const float length = dash().clip()->length();
  // Past the end of the first play the routine has started a second one.
  frames(int(length / kDt) + 3);
  EXPECT_TRUE(dash().isPlaying());
  // More frames than one clip lasts have passed, so a play position under 0.08 s can only belong
  // to a restarted sound.
  EXPECT_LT(dash().time(), 4 * kDt);

  // Flying home, the sound plays out and is not started again.
  hold({-30, 0.5f});
  frames(int(length / kDt) + 3);
  EXPECT_FALSE(dash().isPlaying());
}

TEST_F(Bats, TheBatFliesHomeAndSettlesOnItExactly) {
  hold({-30, 0.5f});
  wake("Bat");
  put("Bat", where("BatHome") + gf::Vec2{0.5f, 0});
  frames(12);
  EXPECT_NEAR(where("Bat").x, where("BatHome").x + 0.5f - 12 * 2 * kDt, 1e-5f);
  // Steps are 0.04, so 12 frames cover 0.48 of the 0.5 and leave 0.02. That is less than a step,
  // and the next frame must land on home instead of passing it.
  frames(2);
  EXPECT_EQ(where("Bat"), where("BatHome"));
  EXPECT_EQ(object("Bat").transform().position().z, 0.0f);
  frames(5);
  EXPECT_EQ(where("Bat"), where("BatHome"));
}

TEST_F(Bats, EachCreatureFacesThePlayerItsOwnWay) {
  wake("Bat");
  put("Bat", {3, 3});
  frames(1);
  EXPECT_NEAR(turn("Bat"), 180, 1e-3f) << "right of the player: turned half round";
  put("Bat", {-3, 3});
  frames(1);
  EXPECT_NEAR(turn("Bat"), 0, 1e-3f);
}

TEST_F(Bats, ASwordHitBouncesTheBatStraightAwayForATenthOfASecond) {
  wake("Bat");
  put("Bat", heroAt() + gf::Vec2{3, 4}); // out of sight: it heads home, away from the sword
  frames(1);
  // Setting the flag directly stands for a hit without swinging, so no enemy loses health and the
  // bat's reaction is seen alone.
  sword().hit = true;
  frames(1);
  EXPECT_FALSE(sword().hit);
  // Impulse 3 on mass 1, straight away from the player.
  const gf::Vec2 away = (where("Bat") - heroAt()).normalized();
  EXPECT_NEAR(rbOf("Bat").velocity().x, 3 * away.x, 1e-4f);
  EXPECT_NEAR(rbOf("Bat").velocity().y, 3 * away.y, 1e-4f);
  // The offset (3, 4) has an x share of 0.6, so the push has a clear sideways part and the x check
  // above is not met by a velocity near zero.
  EXPECT_GT(away.x, 0.5f);
  // The bounce lasts 0.1 s, or five frames: four more frames reach 0.08 s, and the two after them
  // pass the end.
  frames(4);
  EXPECT_GT(rbOf("Bat").velocity().length(), 1.0f) << "still bouncing at 0.08 s";
  frames(2);
  EXPECT_EQ(rbOf("Bat").velocity(), gf::Vec2(0, 0));
}

TEST_F(Bats, OneSwordHitBouncesOnlyTheFirstCreatureToRunAfterIt) {
  wake("Bat");
  wake("LittleBird");
  // Both creatures must have started before the flag goes up, otherwise the little bird might stay
  // still just because it was not running yet.
  frames(1);
  sword().hit = true;
  frames(1);
  EXPECT_GT(rbOf("Bat").velocity().length(), 2.9f) << "the bat comes first in the hierarchy";
  EXPECT_EQ(rbOf("LittleBird").velocity(), gf::Vec2(0, 0));
  EXPECT_FALSE(sword().hit);
}

TEST_F(Bats, ASwingThatStrikesAnotherEnemyStillBouncesTheBat) {
  wake("Bat");
  wake("Bird");
  frames(1);
  put("Bird", heroAt() + gf::Vec2{1, 0});
  frames(1);
  sword().attack();
  ASSERT_TRUE(sword().hit);
  // The swing takes 2 of the bird's 6 health and still leaves the flag up, which is what the bat
  // picks up in the next frame.
  EXPECT_EQ(object("Bird/Body").getComponent<enemy>()->currentHealth, 4.0f);
  frames(1);
  EXPECT_FALSE(sword().hit);
  EXPECT_NEAR(rbOf("Bat").velocity().length(), 3, 1e-3f);
}

TEST_F(Bats, TheLittleBirdChasesAtAnyDistanceAndFindsTheSwordOnThePlayer) {
  wake("LittleBird");
  put("LittleBird", {-400, 50});
  frames(1);
  const gf::Vec2 from = where("LittleBird");
  frames(1);
  // Speed 1 gives 0.02 a frame. The tolerance is wider than for the bat because floats near 400
  // are about 0.00003 apart.
  EXPECT_NEAR(gf::Vec2::distance(where("LittleBird"), heroAt()),
              gf::Vec2::distance(from, heroAt()) - 1 * kDt, 1e-3f);
  EXPECT_NEAR(turn("LittleBird"), 0, 1e-3f) << "left of the player: no turn";

  sword().hit = true;
  frames(1);
  EXPECT_FALSE(sword().hit);
  const gf::Vec2 v = rbOf("LittleBird").velocity();
  EXPECT_NEAR(v.length(), 3, 1e-3f);
  EXPECT_LT(v.x, 0) << "pushed away from the player";
}

} // namespace
} // namespace flyingtest
