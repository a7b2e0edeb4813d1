/*
 * Checks the two movement helpers directly on bare probe objects: the step toward a target and the
 * half turn by side of the player. No creature is woken and no frame runs between a call and its
 * check, so each result comes from a single call, except where repeated steps are the point.
 */
#include "game/enemies/flight.hpp"
#include "game/motion/step_toward.hpp"
#include "tests/flying/sky_fixture.hpp"

namespace flyingtest {
namespace {

class Flight : public Sky {
public:
  // Each call makes a new object, so a case never starts from the position or turn an earlier one
  // left.
  gf::Transform& probe(gf::Vec3 at) {
    gf::Transform& t = engine.activeScene().createObject("Probe").transform();
    t.setPosition(at);
    return t;
  }
};

TEST_F(Flight, AStepGoesStraightTowardTheTargetOrLandsOnItExactly) {
  struct Case {
    gf::Vec3 from;
    gf::Vec2 target;
    float step;
    gf::Vec2 expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {3, 4}, 1, {0.6f, 0.8f}},     // far: exactly one step along the line
      {{0, 0, 0}, {3, 4}, 5, {3, 4}},           // exactly one step away: lands on it
      {{0, 0, 0}, {3, 4}, 7, {3, 4}},           // nearer than a step: lands, no overshoot
      {{2, 2, 0}, {2, 2}, 1, {2, 2}},           // already there
      {{1, 1, 5}, {1, 1}, 0, {1, 1}},           // no step at all still writes z = 0
      {{-1, 0, -3}, {-5, 0}, 0.5f, {-1.5f, 0}}, // z dropped on the way
  };
  for (const Case& c : cases) {
    gf::Transform& t = probe(c.from);
    motion::stepToward(t, c.target, c.step);
    EXPECT_NEAR(t.position().x, c.expected.x, 1e-6f) << c.step;
    EXPECT_NEAR(t.position().y, c.expected.y, 1e-6f) << c.step;
    // Compared exactly because z is written as 0 at once, not approached: the case starting at z 5
    // with a step of 0 must end there too.
    EXPECT_EQ(t.position().z, 0.0f);
  }
}

TEST_F(Flight, ALandedCreatureStaysOnItsTargetWithoutJitter) {
  // The target is about 0.022 away and the step is 0.04, so the first call lands and the other
  // four must leave the position unchanged to the last bit.
  gf::Transform& t = probe({0.3f, 0.1f, 0});
  const gf::Vec2 target{0.31f, 0.12f};
  for (int i = 0; i < 5; ++i) {
    motion::stepToward(t, target, 0.04f);
    EXPECT_EQ(t.position().xy(), target);
  }
}

TEST_F(Flight, FacingTurnsHalfRoundAboutYByWhichSideOfThePlayerItIs) {
  struct Case {
    float ownX, playerX;
    flight::Facing facing;
    float degrees;
  };
  // Equal x counts as not being right of the player, which gives 0 degrees for one facing and 180
  // for the other.
  const Case cases[] = {
      {2, 1, flight::Facing::AwayWhenRight, 180},   {1, 2, flight::Facing::AwayWhenRight, 0},
      {1, 1, flight::Facing::AwayWhenRight, 0},     {2, 1, flight::Facing::TowardWhenRight, 0},
      {1, 2, flight::Facing::TowardWhenRight, 180}, {1, 1, flight::Facing::TowardWhenRight, 180},
  };
  for (const Case& c : cases) {
    gf::Transform& t = probe({c.ownX, 0, 0});
    t.setEulerAngles({0, 90, 30}); // any earlier turn is replaced
    flight::face(t, c.playerX, c.facing);
    const gf::Vec3 e = t.eulerAngles();
    EXPECT_NEAR(e.y, c.degrees, 1e-3f) << c.ownX << " vs " << c.playerX;
    // A half turn about y can also be written as half turns about x and z, so these two checks pin
    // down which form is read back.
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
  }
}

} // namespace
} // namespace flyingtest
