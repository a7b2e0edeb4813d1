#include <algorithm>

#include "tests/physics/physics_fixture.hpp"

namespace gf::testing {
namespace {

// A thin one-way platform at y 0 (top at 0.1) and a player box 0.8 high.
class OneWayTest : public PhysicsTest {
protected:
  OneWayTest()
      : platformObject(box("Platform", {0, 0}, {6, 0.2f}, kGroundLayer)),
        platform(platformObject.addComponent<OneWayPlatform>()),
        player(box("Player", {0, -2}, {0.8f, 0.8f}, kPlayerLayer)), rb(body(player)) {
    rb.setFreezeRotation(true);
    logOn(player);
  }

  float y() const { return player.transform().position().y; }
  int begins() const {
    return static_cast<int>(std::count(log.begin(), log.end(), "Player: collision begin Platform"));
  }
  void standOnTop() {
    player.transform().setLocalPosition({0, 0.6f, 0});
    steps(30);
    ASSERT_NEAR(y(), 0.5f, 0.03f);
    drain();
  }

  SceneObject& platformObject;
  OneWayPlatform& platform;
  SceneObject& player;
  RigidBody& rb;
};

TEST_F(OneWayTest, PassedFromBelowThenStoodOn) {
  rb.setVelocity({0, 9}); // rises about 4 units
  float highest = y();
  for (int i = 0; i < 150; ++i) {
    steps(1);
    highest = std::max(highest, y());
    // While it passes through, no collision is reported.
    if (y() < 0.5f && rb.velocity().y > 0) {
      EXPECT_EQ(begins(), 0);
    }
  }
  EXPECT_GT(highest, 1.5f);
  EXPECT_NEAR(y(), 0.5f, 0.03f); // landed on top and stays
  EXPECT_NEAR(rb.velocity().y, 0, 0.05f);
  EXPECT_EQ(begins(), 1);
}

TEST_F(OneWayTest, TurnedToHalfATurnItDropsWhatStandsOnIt) {
  standOnTop();
  platform.rotationalOffset = 180;
  steps(3);
  // The contact from above is now outside the arc: it ends, and the player falls.
  EXPECT_EQ(drain(), (std::vector<std::string>{"Player: collision end Platform"}));
  platform.rotationalOffset = 0; // turned back while the player is still inside
  steps(30);
  EXPECT_LT(y(), -1);
  EXPECT_EQ(begins(), 0);
}

TEST_F(OneWayTest, HalfATurnIsSolidFromBelow) {
  platform.rotationalOffset = 180;
  rb.setVelocity({0, 9});
  steps(40);
  EXPECT_LT(y(), -0.5f); // hit its head and fell back
  EXPECT_EQ(begins(), 1);
}

TEST_F(OneWayTest, TheArcDecidesSideContacts) {
  // A player beside the platform, moved into its edge.
  player.transform().setLocalPosition({-3.5f, 0, 0});
  rb.setGravityScale(0);
  rb.setVelocity({2, 0});
  steps(20);
  EXPECT_LT(player.transform().position().x, -3.35f); // a side contact holds with 180 degrees
  platform.surfaceArc = 90;
  player.transform().setLocalPosition({-3.5f, 0, 0});
  rb.setVelocity({2, 0});
  steps(20);
  EXPECT_GT(player.transform().position().x, -3.0f); // now it passes
}

TEST_F(OneWayTest, DisablingThePlatformMakesItSolidBothWays) {
  platform.setEnabled(false);
  rb.setVelocity({0, 9});
  steps(40);
  EXPECT_LT(y(), -0.5f);
  EXPECT_EQ(begins(), 1);
}

} // namespace
} // namespace gf::testing
