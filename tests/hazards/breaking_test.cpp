/*
 * Checks when falling hazards break, what effect they leave and whether they hurt the character. A
 * table has the character touch a spike and a rock, with and without immunity; the Rock tests then
 * follow the rock alone onto the ground, onto a crate and to the end of its lifetime. The hazards
 * do nothing until a test activates them.
 */
#include "engine/physics/physics.hpp"
#include "game/hazards/FallingObject.hpp"
#include "tests/hazards/hazard_fixture.hpp"

namespace hazardtest {
namespace {

struct Touch {
  const char* what;
  const char* hazard;
  const char* effect;
  gf::Vec2 heroAt;
  bool immune;
  float healthAfter;
};

// GoogleTest prints the parameter of a failing case through this; it is found because it shares
// the namespace of Touch.
std::ostream& operator<<(std::ostream& os, const Touch& t) { return os << t.what; }

class TouchingTheCharacter : public Level, public ::testing::WithParamInterface<Touch> {};

TEST_P(TouchingTheCharacter, BreaksTheHazardAndHurtsUnlessImmune) {
  const Touch& t = GetParam();
  object(t.hazard).setActive(true);
  hero().canTakeDamage = !t.immune;
  hover(t.heroAt);
  frames(60);
  // Immunity spares only the health, 4 instead of 3: the hazard breaks and leaves its effect
  // either way.
  EXPECT_EQ(count(t.hazard), 0);
  EXPECT_EQ(spawned(t.effect), 1);
  EXPECT_EQ(hero().currentHealth, t.healthAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Hazards, TouchingTheCharacter,
    ::testing::Values(
        // The character jumps into a spike that still hangs.
        Touch{"hanging spike", "Spike", "SpikeBreak", {20, 5.1f}, false, 3},
        Touch{"hanging spike, immune", "Spike", "SpikeBreak", {20, 5.1f}, true, 4},
        Touch{"rock", "Rock", "RockBreak", {40, 3}, false, 3},
        Touch{"rock, immune", "Rock", "RockBreak", {40, 3}, true, 4}));

class Rock : public Level {
public:
  FallingObject& rock() { return component<FallingObject>("Rock"); }
  void drop() {
    object("Rock").setActive(true);
    frames(1);
  }
};

TEST_F(Rock, FallsAtItsOwnSpeedUpsideDownAndBreaksOnTheGround) {
  drop();
  EXPECT_EQ(object("Rock").transform().localScale().y, -1.0f);
  // Its velocity is set again before every step: the fall does not speed up.
  const auto heightAfter = [&](int n) {
    frames(n);
    return object("Rock").transform().position().y;
  };
  // The initialisers run from left to right, so these are the heights after 0, 10 and 20 frames.
  // Ten frames at 5 units per second make 10 * 5 * 0.02 = 1 unit.
  const float y0 = heightAfter(0), y1 = heightAfter(10), y2 = heightAfter(10);
  EXPECT_NEAR(y0 - y1, 10 * 5 * kStep, 0.05f);
  EXPECT_NEAR(y1 - y2, y0 - y1, 1e-4f);
  frames(80);
  EXPECT_EQ(count("Rock"), 0);
  ASSERT_EQ(spawned("RockBreak"), 1);
  // The effect stands where its template was placed, not where the rock broke.
  EXPECT_EQ(firstSeenAt("RockBreak"), gf::Vec3(0, 0, 0));
}

TEST_F(Rock, AnythingElseLeavesItFallingUntilItsLifetimeEnds) {
  gf::SceneObject& crate = engine.activeScene().createObject("Crate");
  crate.transform().setPosition({40, 2, 0});
  crate.addComponent<gf::BoxCollider>().setSize({2, 1});
  drop();
  // With the frame in drop() this makes 251 frames, 5.02 s; the 60 below bring it to 6.22 s, past
  // the lifetime.
  frames(250); // 5 s on the crate
  EXPECT_EQ(count("Rock"), 1);
  frames(60); // its lifetime is 6 s
  EXPECT_EQ(count("Rock"), 0);
  EXPECT_EQ(hero().currentHealth, 4.0f);
}

TEST_F(Rock, ALifetimeOfZeroBreaksItInItsSecondFrame) {
  // Set before activation, so the rock already has it in its first frame.
  rock().destroyTime = 0;
  object("Rock").setActive(true);
  frames(1);
  EXPECT_EQ(count("Rock"), 1);
  frames(1);
  EXPECT_EQ(count("Rock"), 0);
}

} // namespace
} // namespace hazardtest
