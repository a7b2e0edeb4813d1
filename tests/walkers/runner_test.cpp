#include "game/enemies/monsterScript.hpp"
#include "tests/support/case_name.hpp"
#include "tests/walkers/walkers_fixture.hpp"

namespace walkertest {
namespace {

class Runner : public Walkers {};

class RunnerFrame : public Runner, public ::testing::WithParamInterface<float> {};

TEST_P(RunnerFrame, EachFrameSetsAVelocityOfMoveSpeedTimesTheFrameTime) {
  const float dt = GetParam();
  const float x = object("Runner").transform().position().x;
  frames(6, dt);
  EXPECT_EQ(bodyOf("Runner").velocity(), (gf::Vec2{1000 * dt, 0}));
  EXPECT_GT(object("Runner").transform().position().x, x + 4 * 1000 * dt * dt)
      << "it runs right at that speed";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, RunnerFrame, ::testing::Values(1.0f / 60, 1.0f / 30),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(1 / info.param + 0.5f)) + "fps";
                         });

using gftest::PrintTo;

struct ContactCase {
  const char* name;
  const char* runner;
  float health; // after the first contact, through the cooldown
  float later;  // once the cooldown is over
};

class RunnerContact : public Runner, public ::testing::WithParamInterface<ContactCase> {};

// The walkers hurt nobody by themselves; a scene gives one contact damage with thorns, and the
// character's cooldown spaces the hits while the runner keeps pushing.
TEST_P(RunnerContact, ContactHurtsOnlyThroughThornsAndOncePerCooldown) {
  const ContactCase c = GetParam();
  const gf::Vec3 at = object(c.runner).transform().position();
  place({at.x + 3, at.y});
  int frame = 0;
  while (hero().currentHealth == 4 && frame < 30) {
    frames(1);
    ++frame;
  }
  frames(70); // 1.4 s more, inside the cooldown
  EXPECT_EQ(hero().currentHealth, c.health);
  EXPECT_GT(hero().transform().position().x, at.x + 10) << "the runner keeps pushing";
  frames(10);
  EXPECT_EQ(hero().currentHealth, c.later);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerContact,
                         ::testing::Values(ContactCase{"plain", "Runner", 4, 4},
                                           ContactCase{"thorned", "ThornRunner", 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace walkertest
