#include "game/hazards/crushingStone.hpp"
#include "tests/hazards/hazard_fixture.hpp"

namespace hazardtest {
namespace {

class Stone : public Level {
public:
  void SetUp() override {
    Level::SetUp();
    hero().max_health = hero().currentHealth = 1000;
  }
  crushingStone& stone() { return component<crushingStone>("Stone"); }
  float height() { return object("Stone").transform().position().y; }
  /// The character steps into `at` and out again.
  void visit(gf::Vec2 at) {
    hover(at);
    frames(1);
    hover({0, 1});
  }
};

TEST_F(Stone, WalkingIntoItHurtsAndItCrushesThenReturnsToRest) {
  visit({-40, 6});
  EXPECT_EQ(hero().currentHealth, 900.0f);
  EXPECT_TRUE(stone().isMovingToEnd);
  frames(10); // 0.2 s at 10 units per second
  EXPECT_NEAR(height(), 4, 0.25f);
  EXPECT_EQ(count("StoneThomp"), 0);
  frames(20); // arrived after 0.5 s, returning at 5 units per second
  EXPECT_FALSE(stone().isMovingToEnd);
  EXPECT_TRUE(stone().isMovingToStart);
  ASSERT_EQ(count("StoneThomp"), 1);
  EXPECT_EQ(named("StoneThomp")[0]->transform().position(), gf::Vec3(-40, 1, 0));
  EXPECT_LT(height(), 3);
  frames(60);
  EXPECT_FALSE(stone().isMovingToStart);
  // Arrival allows for rounding: within 1e-5 of the point counts as on it.
  const gf::Vec3 rest = object("Stone").transform().position();
  EXPECT_NEAR(rest.y, 6, 1e-5f);
  EXPECT_EQ(rest.z, 0);
  frames(10);
  EXPECT_EQ(object("Stone").transform().position(), rest) << "at rest";
  EXPECT_EQ(spawned("StoneThomp"), 1);
}

TEST_F(Stone, ItsZoneOnlySetsItMoving) {
  visit({-46, 1});
  EXPECT_TRUE(stone().isMovingToEnd);
  EXPECT_EQ(hero().currentHealth, 1000.0f);
}

TEST_F(Stone, EveryEntryHurtsButStayingInsideDoesNot) {
  stone().moveToEndSpeed = 0; // it stays where the character stands
  hover({-40, 6});
  frames(150); // 3 s inside, the damage cooldown long over
  EXPECT_EQ(hero().currentHealth, 900.0f);
  EXPECT_TRUE(stone().isMovingToEnd);
  visit({0, 1});
  visit({-40, 6}); // while it is still set on crushing
  EXPECT_EQ(hero().currentHealth, 800.0f);
}

TEST_F(Stone, ANewTriggerWhileReturningSendsItBackDown) {
  visit({-46, 1});
  frames(35); // returning
  ASSERT_TRUE(stone().isMovingToStart);
  const float before = height();
  visit({-46, 1});
  EXPECT_TRUE(stone().isMovingToEnd);
  EXPECT_TRUE(stone().isMovingToStart);
  frames(5); // both moves run: down at 10, up at 5
  EXPECT_NEAR(height(), before - 6 * 5 * kStep, 1e-3f);
  frames(60);
  EXPECT_EQ(spawned("StoneThomp"), 2);
}

TEST_F(Stone, AnEndPointWhereItStandsIsReachedInTheFirstFrame) {
  stone().endPoint = object("StoneStart").transform();
  stone().isMovingToEnd = true;
  frames(1);
  EXPECT_EQ(count("StoneThomp"), 1);
  EXPECT_FALSE(stone().isMovingToEnd);
  EXPECT_FALSE(stone().isMovingToStart) << "already at the start as well";
}

TEST_F(Stone, APointOffThePlaneIsNeverReached) {
  object("StoneEnd").transform().setPosition({-40, 1, 2});
  stone().isMovingToEnd = true;
  frames(100);
  EXPECT_TRUE(stone().isMovingToEnd);
  EXPECT_EQ(object("Stone").transform().position(), gf::Vec3(-40, 1, 0));
  EXPECT_EQ(count("StoneThomp"), 0);
}

} // namespace
} // namespace hazardtest
