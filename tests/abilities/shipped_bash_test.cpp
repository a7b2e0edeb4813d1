#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/transform.hpp"
#include "game/level/finishDoor.hpp"
#include "game/menu/startMenu.hpp"
#include "game/player/player.hpp"
#include "game/touch/mobileJoystickNew.hpp"
#include "tests/support/case_name.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/shipped_scenes.hpp"

namespace {

/// A glade level with the shipped content whose character bashes and whose lantern is bashable.
/// The joystick is deflected by writing its `joystickPosition`, as a drag (or a gamepad) does.
class ShippedBash : public gftest::Game {
public:
  ShippedBash()
      : Game(gf::Project::load(contentDir()),
             std::string(GLADEFALL_SOURCE_DIR) + "/tests/fixtures/abilities/glade.json") {}

  void SetUp() override { frames(1); }

  player& hero() { return get<player>("Player1"); }
  mobileJoystickNew& stick() { return get<mobileJoystickNew>("Canvas/Joystick/Knob"); }
  startMenu& menu() { return get<startMenu>("Menu"); }
  float timeScale() { return engine.time().timeScale(); }
  gf::AudioSource& aimSound() { return get<gf::AudioSource>("Player1/BashSelectSound"); }

  void deflect(gf::Vec2 input) { stick().joystickPosition = input; }
  void letGo() { stick().joystickPosition = {0, 0}; }
  /// In reach of the lantern with the joystick pushed `input`: time stands still.
  void aim(gf::Vec2 input) {
    place("Player1", {29, 1});
    frames(1);
    deflect(input);
    frames(1);
    ASSERT_TRUE(hero().IsChosingDir);
    ASSERT_EQ(timeScale(), 0.0f);
  }
};

using gftest::PrintTo;

struct AimCase {
  const char* name;
  gf::Vec2 first;  // the deflection that starts the aim
  gf::Vec2 second; // where the thumb goes before letting go
};

class AimedLaunch : public ShippedBash, public ::testing::WithParamInterface<AimCase> {};

// The launch goes where the thumb pointed last before letting go.
TEST_P(AimedLaunch, TheArrowFollowsTheJoystickAndTheLaunchGoesItsWay) {
  const AimCase& c = GetParam();
  aim(c.first);
  deflect(c.second);
  frames(2);
  letGo();
  frames(1);
  ASSERT_TRUE(hero().IsBashing);
  const gf::Vec2 want = c.second.normalized();
  EXPECT_NEAR(hero().BashDir.x, want.x, 1e-4f);
  EXPECT_NEAR(hero().BashDir.y, want.y, 1e-4f);
  EXPECT_EQ(timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Thumbs, AimedLaunch,
                         ::testing::Values(AimCase{"up", {0, 1}, {0, 1}},
                                           AimCase{"left", {0, 1}, {-1, 0}},
                                           AimCase{"upLeft", {1, 0}, {-0.7f, 0.7f}},
                                           AimCase{"downRight", {0, 1}, {0.8f, -0.6f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShippedBash, AFlickAimsInTheFrameTheArrowIsShown) {
  aim({0, 1});
  letGo();
  frames(1);
  EXPECT_NEAR(hero().BashDir.y, 1, 1e-4f) << "not the arrow's resting direction (right)";
}

TEST_F(ShippedBash, TheAimingSoundPlaysOnWhileAimingAndStopsAtTheLaunch) {
  aim({0, 1});
  const float early = aimSound().time();
  frames(10);
  EXPECT_TRUE(aimSound().isPlaying());
  EXPECT_NEAR(aimSound().time() - early, 10 * kStep, 1e-3f) << "not restarted every frame";
  letGo();
  frames(1);
  EXPECT_FALSE(aimSound().isPlaying());
}

struct PauseCase {
  const char* name;
  bool heldThroughThePause; // else the thumb lets go behind the menu
};

class PausedAim : public ShippedBash, public ::testing::WithParamInterface<PauseCase> {};

// The pause menu holds the time: a release behind it launches nothing and sets nothing running;
// Resume goes back to the aiming, which launches on the release.
TEST_P(PausedAim, APauseOpenedWhileAimingResumesIntoTheAiming) {
  aim({0, 1});
  menu().PauseGame();
  if (!GetParam().heldThroughThePause) letGo();
  frames(5);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(hero().IsChosingDir);
  EXPECT_FALSE(hero().IsBashing);

  menu().Resume();
  frames(1);
  if (GetParam().heldThroughThePause) {
    EXPECT_TRUE(hero().IsChosingDir);
    EXPECT_EQ(timeScale(), 0.0f) << "still aiming";
    letGo();
    frames(1);
  }
  EXPECT_TRUE(hero().IsBashing);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_NEAR(hero().BashDir.y, 1, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Thumbs, PausedAim,
                         ::testing::Values(PauseCase{"heldThrough", true},
                                           PauseCase{"letGoBehindTheMenu", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShippedBash, ABashAtThePauseMenuSetsNoTimeRunning) {
  menu().PauseGame();
  place("Player1", {29, 1});
  deflect({0, 1});
  frames(3);
  letGo();
  frames(3);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_FALSE(hero().IsBashing);
  menu().Resume();
  frames(1);
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(ShippedBash, TheFinishMenuFreezeStaysWhenABashIsLetGo) {
  place("Player1", {30, -2.5f}); // the key
  frames(5);
  place("Player1", {36, -2.5f}); // the door
  for (int i = 0; i < 200 && timeScale() != 0; ++i)
    frames(1);
  ASSERT_EQ(timeScale(), 0.0f) << "the finish menu froze the run";
  place("Lantern", {36.5f, -1.5f});
  deflect({0, 1});
  frames(3);
  letGo();
  frames(3);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_FALSE(hero().IsBashing);
}

// Death ends the aiming before the reload is due, so the level restarts 0.8 s later as always.
TEST_F(ShippedBash, DyingWhileAimingEndsTheAimingAndTheLevelReloads) {
  aim({0, 1});
  gf::LogCapture log;
  object("Ground").setName("Marked");
  hero().currentHealth = 0;
  frames(1);
  ASSERT_EQ(engine.find("Player1"), nullptr);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(object("Arrow").activeSelf());
  // The frame of the death was still frozen; 0.8 s of running time follow it.
  frames(40);
  EXPECT_EQ(engine.find("Ground"), nullptr) << "not yet";
  frames(1);
  EXPECT_NE(engine.find("Ground"), nullptr) << "reloaded 0.8 s after the death";
  frames(1);
  EXPECT_EQ(hero().currentHealth, 4.0f);
  for (const gf::LogCapture::Line& line : log.lines())
    EXPECT_NE(line.level, gf::LogLevel::Error) << line.text;
}

/// The levels of the build list whose character has an aiming arrow (the bash can happen there).
std::vector<std::string> levelsWithAnArrow() {
  const gf::Project project = gf::Project::load(gftest::Game::contentDir());
  std::vector<std::string> names;
  for (const auto& entry : project.scenes()) {
    std::ifstream in(entry.path);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (entry.name.rfind("level ", 0) == 0 && text.find("\"Arrow\": \"") != std::string::npos)
      names.push_back(entry.name);
  }
  return names;
}

class LevelArrow : public gftest::Game, public ::testing::WithParamInterface<std::string> {
public:
  LevelArrow() : Game(gf::Project::load(contentDir()), GetParam()) {}
};

// Every shipped bash is aimed with the level's joystick, whatever the pointer does.
TEST_P(LevelArrow, TheArrowTurnsToTheJoystick) {
  frames(1);
  player& hero = get<player>("Player1");
  mouseMove({1200, 100}); // the pointer far down right, away from the thumb's way
  hero.joystick->joystickPosition = {-0.6f, 0.8f};
  hero.Arrow->setActive(true);
  frames(2);
  const gf::Vec3 right = hero.Arrow->transform().right();
  EXPECT_NEAR(right.x, -0.6f, 1e-4f);
  EXPECT_NEAR(right.y, 0.8f, 1e-4f);
}

// The aiming and glide sounds start once and last as long as the aim or the glide does.
TEST_P(LevelArrow, TheAimingAndGlideSoundsLoop) {
  frames(1);
  player& hero = get<player>("Player1");
  ASSERT_TRUE(hero.bashselectAudio);
  EXPECT_TRUE(hero.bashselectAudio->loop());
  ASSERT_TRUE(hero.GlideSound);
  EXPECT_TRUE(hero.GlideSound->loop());
}

INSTANTIATE_TEST_SUITE_P(Content, LevelArrow, ::testing::ValuesIn(levelsWithAnArrow()),
                         gftest::SceneCaseName());

} // namespace
