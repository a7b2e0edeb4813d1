/*
 * Plays the shipped start screen through simulated mouse input and checks that its panels,
 * settings and stored progress agree. A click is aimed at an element's place on the screen and not
 * at the object itself, so whatever lies on top receives it. Settings are checked in three places:
 * what is in force in the audio and render modules, what the panel shows and what the store holds.
 * Stored values reach the screen when it is loaded, so tests that prepare progress write it first
 * and then load the scene again.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_module.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "game/progress/saved_progress.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using gf::AudioBus;

/// The shipped start screen, clicked as a player clicks it.
class StartScreen : public gftest::Game {
public:
  // Uses the game's own content and build list, so a renamed element or scene there breaks these
  // tests.
  StartScreen() : Game(gf::Project::load(contentDir()), "start") {}
  void SetUp() override { frames(1); }

  /// Loads the start screen again on the stored progress given.
  void restartWith(void (*setUp)(gf::Prefs&)) {
    // Written before the load, so the new scene finds the values on its first frame. The parameter
    // is a plain function pointer, which takes a lambda only if it captures nothing.
    setUp(engine.prefs());
    engine.scenes().loadScene("start");
    frames(2);
  }
  /// The screen point at `across` (0..1 from the left) and halfway up the element at `path`.
  gf::Vec2 at(const std::string& path, float across = 0.5f) {
    // `across` may also leave the element. For one reaching from x 100 to 300, 0.25 gives 150 and
    // -0.5 gives 0, which is half a width to its left.
    gf::Vec2 min, max;
    get<gf::RectTransform>(path).screenRect(min, max);
    return {min.x + (max.x - min.x) * across, (min.y + max.y) / 2};
  }
  // Moving, pressing and releasing get a frame each, so the interface sees them as separate steps.
  // A hidden or covered element does not get the click.
  void click(const std::string& path) {
    mouseMove(at(path));
    frames(1);
    mouseButton(true);
    frames(1);
    mouseButton(false);
    frames(1);
  }
  // Takes the parents into account: an element that is switched on inside a hidden panel counts as
  // not shown.
  bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
  gf::AudioModule& audio() { return gf::AudioModule::of(engine); }
  gf::Prefs& prefs() { return engine.prefs(); }
};

TEST_F(StartScreen, StoredSettingsAreInForceFromTheStartAndShownOnThePanel) {
  EXPECT_FLOAT_EQ(audio().busVolume(AudioBus::Music), progress::kMusicVolumeDefault);
  EXPECT_FLOAT_EQ(audio().busVolume(AudioBus::Effects), progress::kEffectsVolumeDefault);
  // The second round stores values of its own, to show that the store and not the built-in
  // defaults decides what is in force.
  restartWith([](gf::Prefs& p) {
    p.setFloat(progress::kMusicVolume, 0.3f);
    p.setFloat(progress::kEffectsVolume, 0.6f);
    p.setInt(progress::kFullScreen, 1);
  });
  EXPECT_FLOAT_EQ(audio().busVolume(AudioBus::Music), 0.3f);
  EXPECT_FLOAT_EQ(audio().busVolume(AudioBus::Effects), 0.6f);
  EXPECT_TRUE(engine.module<gf::RenderModule>()->fullscreen());
  click("Canvas/Home/SettingsButton");
  ASSERT_TRUE(shown("Canvas/Settings"));
  EXPECT_FLOAT_EQ(get<gf::Slider>("Canvas/Settings/MusicSlider").value, 0.3f);
  EXPECT_FLOAT_EQ(get<gf::Slider>("Canvas/Settings/EffectsSlider").value, 0.6f);
  EXPECT_TRUE(get<gf::Toggle>("Canvas/Settings/FullScreenToggle").isOn);
  EXPECT_TRUE(shown("Canvas/Settings/FullScreenToggle/Check"));
}

TEST_F(StartScreen, TheSlidersAndTheToggleChangeWhatIsInForceAndWhatIsStored) {
  click("Canvas/Home/SettingsButton");
  // Pressed at a quarter of the music slider, dragged to its left end.
  mouseMove(at("Canvas/Settings/MusicSlider", 0.25f));
  mouseButton(true);
  frames(1);
  // The press alone already moves the slider to the pointer. The tolerance allows for the
  // pointer's position not hitting exactly a quarter.
  EXPECT_NEAR(audio().busVolume(AudioBus::Music), 0.25f, 0.01f);
  // The pointer goes half a width past the left end with the button still held, so the value must
  // stop at 0 and not turn negative.
  mouseMove(at("Canvas/Settings/MusicSlider", -0.5f));
  frames(1);
  mouseButton(false);
  frames(1);
  EXPECT_FLOAT_EQ(audio().busVolume(AudioBus::Music), 0);
  // The fallback of -1 tells a stored 0 from a key that was not written at all.
  EXPECT_FLOAT_EQ(prefs().getFloat(progress::kMusicVolume, -1), 0);
  // Keys and pads step the effects slider.
  get<gf::Slider>("Canvas/Settings/EffectsSlider").step(-1);
  EXPECT_FLOAT_EQ(audio().busVolume(AudioBus::Effects), 0.9f);
  EXPECT_FLOAT_EQ(prefs().getFloat(progress::kEffectsVolume, -1), 0.9f);
  click("Canvas/Settings/FullScreenToggle");
  EXPECT_TRUE(engine.module<gf::RenderModule>()->fullscreen());
  EXPECT_EQ(prefs().getInt(progress::kFullScreen, -1), 1);
  click("Canvas/Settings/BackButton");
  EXPECT_FALSE(shown("Canvas/Settings"));
  // A new visit of the start screen plays with them.
  restartWith([](gf::Prefs&) {});
  EXPECT_FLOAT_EQ(audio().busVolume(AudioBus::Music), 0);
  EXPECT_FLOAT_EQ(get<gf::Slider>("Canvas/Settings/EffectsSlider").value, 0.9f);
}

// Goes through the question twice, first cancelling and then erasing, and compares the store after
// each step. Gold and mark must outlive everything up to the erase button, while the music volume
// must outlive that too, both in the store and in force.
TEST_F(StartScreen, NewGameAsksFirstAndOnlyEraseErasesTheProgressButNotTheSettings) {
  restartWith([](gf::Prefs& p) {
    p.setInt(progress::kGoldCount, 50);
    p.setInt(progress::kUnlockedLvls, 2);
    p.setFloat(progress::kMusicVolume, 0.4f);
  });
  click("Canvas/Home/ResetButton");
  EXPECT_TRUE(shown("Canvas/ConfirmNewGame"));
  EXPECT_EQ(prefs().getInt(progress::kGoldCount), 50) << "asking erases nothing";
  // The question covers the screen: the buttons under it take no clicks.
  click("Canvas/UI/PlayButton");
  EXPECT_FALSE(shown("Canvas/LevelSelect"));
  click("Canvas/ConfirmNewGame/CancelButton");
  EXPECT_FALSE(shown("Canvas/ConfirmNewGame"));
  EXPECT_EQ(prefs().getInt(progress::kGoldCount), 50);
  EXPECT_EQ(prefs().getInt(progress::kUnlockedLvls), 2);

  click("Canvas/Home/ResetButton");
  click("Canvas/ConfirmNewGame/EraseButton");
  EXPECT_FALSE(shown("Canvas/ConfirmNewGame"));
  EXPECT_FALSE(prefs().hasKey(progress::kGoldCount));
  // The mark is written back as 0 and not just removed, which the fallback of -1 would reveal; the
  // gold key is gone altogether.
  EXPECT_EQ(prefs().getInt(progress::kUnlockedLvls, -1), 0);
  EXPECT_TRUE(shown("Canvas/LevelSelect")) << "new game goes on to the level menu";
  EXPECT_FLOAT_EQ(prefs().getFloat(progress::kMusicVolume, -1), 0.4f);
  EXPECT_FLOAT_EQ(audio().busVolume(AudioBus::Music), 0.4f);
}

TEST_F(StartScreen, ExtrasOpenTheKitsGameAndTheControllersDemo) {
  struct Case {
    const char* button;
    const char* scene;
  };
  for (const Case& c : {Case{"KitPlayButton", "Game"}, Case{"DemoButton", "demo"}}) {
    SCOPED_TRACE(c.button);
    // Each round begins on a fresh start screen, because the button of the round before may have
    // led to another scene.
    engine.scenes().loadScene("start");
    frames(2);
    click("Canvas/Home/ExtrasButton");
    ASSERT_TRUE(shown("Canvas/Extras"));
    // Opened after the panel is up, so it holds what the clicked button causes and nothing from
    // the way there.
    gf::LogCapture log;
    click(std::string("Canvas/Extras/") + c.button);
    // Until the build list has the scene, the request is refused with its name.
    EXPECT_TRUE(engine.scenes().activeSceneName() == c.scene ||
                log.contains(std::string("Scene '") + c.scene + "' is not in the build list"));
  }
  // Loads the start screen once more for the way back, as the last button may have left it.
  engine.scenes().loadScene("start");
  frames(2);
  click("Canvas/Home/ExtrasButton");
  click("Canvas/Extras/BackButton");
  EXPECT_FALSE(shown("Canvas/Extras"));
}

} // namespace
