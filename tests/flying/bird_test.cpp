#include "engine/animation/animation_controller.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/flyingEnemy.hpp"
#include "tests/flying/sky_fixture.hpp"

namespace flyingtest {
namespace {

class Birds : public Sky {
public:
  void SetUp() override {
    Sky::SetUp();
    hold({0, 0.5f});
    wake("Bird");
    frames(1);
  }
  flyingEnemy& bird() { return *object("Bird").getComponent<flyingEnemy>(); }
  enemy& health() { return *object("Bird/Body").getComponent<enemy>(); }
  bool gone(const std::string& path) { return engine.findPath(path) == nullptr; }
  /// Distance moved toward the player in one frame from `from`.
  float closedIn(gf::Vec2 from) {
    put("Bird", from);
    frames(1);
    return gf::Vec2::distance(from, heroAt()) - gf::Vec2::distance(where("Bird"), heroAt());
  }
};

TEST_F(Birds, TheChaseFlagPicksThePlayerOrHome) {
  bird().chase = true;
  EXPECT_NEAR(closedIn({6, 0.5f}), 2 * kDt, 1e-5f);
  EXPECT_NEAR(turn("Bird"), 0, 1e-3f) << "right of the player: no turn";

  bird().chase = false;
  const gf::Vec2 from{6, 0.5f};
  put("Bird", from);
  frames(1);
  EXPECT_NEAR(gf::Vec2::distance(where("Bird"), where("BirdHome")),
              gf::Vec2::distance(from, where("BirdHome")) - 2 * kDt, 1e-5f);
}

TEST_F(Birds, AStunnedChaserFleesAStepAndComesBackMakingNoHeadway) {
  bird().chase = true;
  health().IsStunned = true;
  for (int i = 0; i < 10; ++i)
    EXPECT_NEAR(closedIn({6, 2.5f}), 0, 1e-5f);
}

TEST_F(Birds, AStunnedBirdGoingHomeFleesAtMostOneUnitThenStepsHome) {
  // Player, bird and home on one line: flee and home step add up along +x.
  bird().speed = 100; // a 2-unit step, so the flee is capped at 1
  object("BirdHome").transform().setPosition({40, 0.5f, 0});
  health().IsStunned = true;
  put("Bird", {5, 0.5f});
  frames(1);
  EXPECT_NEAR(where("Bird").x, 5 + 1 + 2, 1e-4f);
  EXPECT_NEAR(where("Bird").y, 0.5f, 1e-6f);
}

TEST_F(Birds, WithoutThePlayerABirdStaysWhereItIs) {
  bird().chase = true;
  put("Bird", {6, 2});
  engine.activeScene().destroy(object("Player1"));
  frames(1); // the player goes at the end of this frame
  const gf::Vec2 left = where("Bird");
  for (bool stunned : {false, true}) {
    health().IsStunned = stunned;
    frames(3);
    EXPECT_EQ(where("Bird"), left) << stunned;
  }
}

TEST_F(Birds, ADeadBirdStopsPlaysItsDeathAndGoesAfterSevenTenths) {
  object("Bird").getComponent<gf::RigidBody>()->setVelocity({1, 1});
  health().TakeDamage(6);
  frames(1);
  EXPECT_TRUE(gone("Bird/Body")) << "the enemy's own death step removes its object";
  auto* anim = object("Bird").getComponent<gf::AnimationController>();
  EXPECT_EQ(anim->currentStateName(), "Dead");
  EXPECT_EQ(object("Bird").getComponent<gf::RigidBody>()->velocity(), gf::Vec2(0, 0));
  EXPECT_NEAR(bird().timer, kDt, 1e-6f);

  frames(30); // the bird outlives its enemy, still counted as dead
  EXPECT_FALSE(gone("Bird"));
  EXPECT_NEAR(bird().timer, 31 * kDt, 1e-4f);
  frames(6);
  EXPECT_TRUE(gone("Bird"));
}

TEST_F(Birds, AnEnemyRemovedAfterTheBirdReadItCountsAsDeadAndStunned) {
  // As when a shot kills the enemy after the bird's frame step: the bird last saw it alive.
  bird().chase = true;
  put("Bird", {6, 0.5f});
  engine.activeScene().destroy(object("Bird/Body"));
  frames(1);
  EXPECT_NEAR(closedIn({6, 0.5f}), 0, 1e-5f) << "flees and chases: stunned";
  EXPECT_GT(bird().timer, 0.0f) << "dead";
}

} // namespace
} // namespace flyingtest
