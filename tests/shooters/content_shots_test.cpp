/*
 * Spawns shot templates one at a time and checks that they move, end and sound as expected. Both
 * suites are driven by tables of template names and use the Range fixture's engine, log and frame
 * stepping.
 */
#include "engine/audio/audio_source.hpp"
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

  // Fifty frames make a second here, so a shot listed with 3 gets 150 frames on top of the 5
  // already run, and has to be gone by then.
  frames(GetParam().seconds * 50);
  EXPECT_TRUE(ended(shot));
  // Read after the shot has ended, so errors logged while it was built, flew or was removed all
  // count.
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

struct SoundCase {
  const char* name;
  const char* clip; // the sound it makes as it comes; empty: its shooter plays the shot's sound
};

class ContentShotSound : public Range, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ContentShotSound, PlaysItsOwnSoundAsItComesOrLeavesItToItsShooter) {
  const gf::TemplateRef t = engine.templates().get(GetParam().name);
  gf::Ref<gf::SceneObject> shot =
      gf::instantiate(engine.activeScene(), t, {-60, 30, 0}, gf::Quat{});
  frames(1);
  ASSERT_FALSE(ended(shot));
  const auto* source = shot->getComponent<gf::AudioSource>();
  if (std::string(GetParam().clip).empty()) {
    // A shot without an audio source passes as well as one whose source is silent; the null check
    // has to come first.
    EXPECT_TRUE(source == nullptr || !source->isPlaying()) << "the shooter plays it, not twice";
    return;
  }
  ASSERT_NE(source, nullptr);
  // Fatal, because the next check reads the name through the clip.
  ASSERT_TRUE(source->clip());
  EXPECT_EQ(source->clip()->name(), GetParam().clip);
  EXPECT_TRUE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Templates, ContentShotSound,
    ::testing::Values(SoundCase{"frog_spit", "spit"}, SoundCase{"shot_laser", "shot"},
                      SoundCase{"shot_following", "shot"}, SoundCase{"shot_ray", "shot"},
                      SoundCase{"shot_floating", ""}, SoundCase{"shot_player", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace shooterstest
