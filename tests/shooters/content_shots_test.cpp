/*
 * Runs each shipped shot template through its whole life: it is instantiated far from the origin,
 * must move within five frames, and must end by itself. The log gathered meanwhile may hold no
 * line of error level.
 */
#include "engine/core/engine.hpp"
#include "tests/shooters/shooters_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace shooterstest {
namespace {

using gftest::PrintTo;

struct ContentCase {
  const char* name;
  int seconds; // its lifetime, rounded up
};

class ContentShot : public Range, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ContentShot, BuildsFliesAndEndsByItselfWithoutAHookError) {
  const gf::TemplateRef t = engine.templates().get(GetParam().name);
  gf::Ref<gf::SceneObject> shot =
      gf::instantiate(engine.activeScene(), t, {-60, 30, 0}, gf::Quat{});
  const gf::Vec2 from = at(*shot);
  frames(5);
  ASSERT_FALSE(ended(shot));
  EXPECT_GT(gf::Vec2::distance(at(*shot), from), 0.05f) << "it flies";

  // A frame lasts 0.02 s, so 50 make a second. Together with the five frames already run, a shot
  // listed with 3 gets 155 frames, or 3.1 s. A template given a longer lifetime needs its number
  // here raised too.
  frames(GetParam().seconds * 50);
  EXPECT_TRUE(ended(shot));
  for (const auto& line : log.lines())
    EXPECT_NE(line.level, gf::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Templates, ContentShot,
                         ::testing::Values(ContentCase{"shot_laser", 3},
                                           ContentCase{"shot_following", 4},
                                           ContentCase{"shot_ray", 2},
                                           ContentCase{"shot_floating", 3},
                                           ContentCase{"shot_player", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace shooterstest
