/*
 * Feeds infinite, NaN and enormous numbers to bodies, shapes and queries and checks that the world
 * stays usable. Body values are clamped, shapes out of range are left out, and queries with
 * unusable numbers find nothing. The first two tests also count error lines, since a world reports
 * such values once however many it meets.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.hpp"
#include "engine/physics/world_bound.hpp"
#include "tests/physics/physics_fixture.hpp"

namespace gf::testing {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class WorldBound : public PhysicsTest {
protected:
  int errors() const {
    int n = 0;
    for (const auto& line : capture.lines())
      n += line.level == LogLevel::Error;
    return n;
  }
  // Constructed after the base fixture's engine and destroyed before it.
  LogCapture capture;
};

TEST_F(WorldBound, BodyValuesBeyondTheBoundAreClampedWithOneLogLine) {
  SceneObject& o = box("Crate", {0, 0}, {1, 1});
  RigidBody& rb = body(o);
  rb.setGravityScale(1e38f);
  rb.setMass(kInf);
  rb.setLinearDamping(-5); // Box2D asserts on negative damping
  steps(1);
  struct Case {
    Vec2 set, got;
  };
  // Components are treated one by one: infinity and -1e30 go to the nearer bound, NaN becomes 0,
  // and a neighbouring 3 or 2 is kept. The last case shows that ordinary values pass unchanged.
  for (const Case c : {Case{{kInf, 0}, {kWorldBound, 0}}, Case{{-1e30f, 3}, {-kWorldBound, 3}},
                       Case{{kNaN, 2}, {0, 2}}, Case{{4, -4}, {4, -4}}}) {
    rb.setVelocity(c.set);
    EXPECT_EQ(rb.velocity(), c.got);
    rb.addForce(c.set);
    rb.addImpulse(c.set);
    steps(1);
  }
  rb.setPosition({1e30f, -kInf});
  world().syncTransforms();
  EXPECT_EQ(rb.position(), (Vec2{kWorldBound, -kWorldBound}));
  steps(2);
  EXPECT_TRUE(std::isfinite(o.transform().position().y)) << "the body moves on from there";
  EXPECT_EQ(errors(), 1) << "one line per world, not one per value";
  EXPECT_TRUE(capture.contains("'Crate'"));
}

TEST_F(WorldBound, ShapesBeyondTheBoundAreLeftOut) {
  box("Huge", {0, 0}, {1e20f, 1});
  box("Far", {2e6f, 0}, {1, 1});
  box("Near", {3, 0}, {1, 1});
  SceneObject& faller = box("Faller", {0, 5}, {1, 1});
  body(faller);
  steps(100);
  EXPECT_LT(faller.transform().position().y, 0) << "nothing of Huge is left to stand on";
  // Faller must have dropped clear of y 0 by now, or the ray would list it beside Near.
  EXPECT_EQ(names(world().raycastAll({-10, 0}, {1, 0}, 20)), (std::vector<std::string>{"Near"}));
  EXPECT_EQ(world().overlapPoint({2e6f, 0}).collider, nullptr);
  EXPECT_EQ(errors(), 1);
}

TEST_F(WorldBound, QueriesWithUnusableNumbersFindNothing) {
  box("Wall", {5, 0}, {2, 2});
  steps(1);
  // This ordinary ray proves that Wall can be hit, so the empty results below come from the
  // numbers.
  EXPECT_EQ(world().raycast({0, 0}, {1, 0}).collider->object().name(), "Wall");
  struct Case {
    Vec2 origin, direction;
    float distance;
  };
  for (const Case c :
       {Case{{kNaN, 0}, {1, 0}, 10}, Case{{0, 0}, {kNaN, 0}, 10}, Case{{0, 0}, {1, 0}, kNaN},
        Case{{-kInf, 0}, {1, 0}, kInf}, Case{{0, 0}, {kInf, 0}, 10}}) {
    EXPECT_EQ(world().raycast(c.origin, c.direction, c.distance).collider, nullptr);
    EXPECT_TRUE(
        world().castAll(QueryShape::circle(c.origin, 0.5f), c.direction, c.distance).empty());
  }
  EXPECT_TRUE(world().overlapAll(QueryShape::circle({5, 0}, kInf)).empty());
}

TEST_F(WorldBound, ARayThatCannotLeaveItsStartIsAPointTest) {
  // At 1e5 a float step is about 0.008, so a ray of 1e-4 ends where it starts.
  box("Far", {1e5f, 0}, {2, 2});
  box("Elsewhere", {1e5f + 10, 0}, {2, 2});
  steps(1);
  EXPECT_EQ(names(world().raycastAll({1e5f, 0}, {1, 0}, 1e-4f)), (std::vector<std::string>{"Far"}));
  // The start lies between Far, which ends at 1e5 + 1, and Elsewhere, which begins at 1e5 + 9.
  EXPECT_TRUE(world().raycastAll({1e5f + 5, 0}, {1, 0}, 1e-4f).empty());
  EXPECT_EQ(names(world().raycastAll({1, 0}, {0, 0}, 5)), (std::vector<std::string>{}));
}

} // namespace
} // namespace gf::testing
