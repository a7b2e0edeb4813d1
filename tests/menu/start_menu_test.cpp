/*
 * Drives the menu code through a running engine and reads back time scale, listener volume, scene
 * and object state. The tests either call a menu method directly or feed mouse input through the
 * helpers below. Effects that are due at once are checked before the next frame runs, while scene
 * loads, hover and fades are checked after frames have passed.
 */
#include "engine/audio/audio_module.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/text.hpp"
#include "game/menu/Fader.hpp"
#include "game/menu/MainMenu.hpp"
#include "game/progress/saved_progress.hpp"
#include "game/sound/audioManager.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace menutest {
namespace {

class Menus : public Start {
public:
  void SetUp() override { frames(1); }
  gf::AudioModule& audio() { return gf::AudioModule::of(engine); }
  /// Moves the mouse to the screen centre, where the hover element sits, or far from it.
  void mouseAt(bool overHover) {
    mouseMove(overHover ? gf::Vec2{640, 360} : gf::Vec2{5, 5});
    frames(1);
  }
  // Press and release fall in separate frames, so code that looks at the button once per frame
  // sees both. The button is up again on return, so a second click() starts with a fresh press.
  void click() {
    for (bool down : {true, false}) {
      mouseButton(down);
      frames(1);
    }
  }
};

TEST_F(Menus, PauseStopsTimeAndKeepsTheSoundAtFullVolume) {
  // Lowered before PauseGame and again before Resume, so that each later reading of 1.0 must come
  // from the call just made and not from a value left over.
  audio().setListenerVolume(0.3f);
  menu().PauseGame();
  EXPECT_EQ(engine.time().timeScale(), 0.0f);
  EXPECT_EQ(audio().listenerVolume(), 1.0f);
  EXPECT_TRUE(shown("PauseMenu"));
  audio().setListenerVolume(0.3f);
  menu().Resume();
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_EQ(audio().listenerVolume(), 1.0f);
  EXPECT_FALSE(shown("PauseMenu"));
}

TEST_F(Menus, RestartReloadsTheLevelWithTheStoredGoldNotTheShownGold) {
  prefs().setInt(progress::kGoldCount, 10);
  // The shown 12 differs from the stored 10, so the checks can tell which of the two Restart went
  // by.
  gold().GoldCount = 12; // two pieces taken in this attempt
  menu().PauseGame();
  menu().Restart();
  EXPECT_EQ(gold().GoldCount, 10) << "the old counter reloads at once";
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  frames(2);
  EXPECT_EQ(gold().GoldCount, 10);
  EXPECT_EQ(gold().GoldSoFar, 10);
  EXPECT_EQ(object("Canvas/CoinUI/GoldText").getComponent<gf::Text>()->text, "10");
  EXPECT_FALSE(shown("PauseMenu")) << "a fresh scene";
}

TEST_F(Menus, HomeLoadsTheStartSceneAndLetsTimeRun) {
  menu().PauseGame();
  menu().Home();
  // Read before a frame runs: the time scale is restored by Home itself, while the scene change is
  // checked one frame later.
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  frames(1);
  EXPECT_EQ(engine.scenes().activeSceneBuildIndex(), 0);
}

TEST_F(Menus, QuitAsksTheApplicationToEnd) {
  menu().Quit();
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(Menus, TheMinimalMenuPlaysTheSceneNamedGame) {
  engine.activeScene().createObject("Main").addComponent<MainMenu>().Play();
  frames(1);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Game");
  EXPECT_NE(engine.scenes().activeSceneBuildIndex(), 0);
}

TEST_F(Menus, HoverShowsTheHighlightAndPlaysItsSoundWhileThePointerIsOver) {
  gf::AudioSource& hoverSound = *object("HoverSound").getComponent<gf::AudioSource>();
  mouseAt(true);
  EXPECT_TRUE(shown("Hover/Highlight"));
  EXPECT_TRUE(hoverSound.isPlaying());
  mouseAt(false);
  EXPECT_FALSE(shown("Hover/Highlight"));
}

TEST_F(Menus, AClickWithoutASoundHolderMakesASilentOne) {
  // If a holder were already there, the checks below would pass without anything having been
  // created.
  ASSERT_EQ(engine.find("AudioManager"), nullptr);
  mouseAt(true);
  click();
  gf::SceneObject* holder = engine.find("AudioManager");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(&audioManager::Instance(engine), holder->getComponent<audioManager>());
  click();
  EXPECT_EQ(engine.findObjectsOfType<audioManager>().size(), 1u) << "found again, not remade";
}

TEST_F(Menus, TheSoundHolderIsFoundAgainAfterASceneChange) {
  audioManager& first = audioManager::Instance(engine);
  EXPECT_EQ(&audioManager::Instance(engine), &first);
  engine.scenes().loadScene(sceneName("menu", "start"));
  frames(1);
  // Compared by name and scene, not by address: the first holder belonged to the scene that was
  // replaced, so its reference is not used after the load.
  audioManager& second = audioManager::Instance(engine);
  EXPECT_EQ(second.object().name(), "AudioManager");
  EXPECT_EQ(&second.object().scene(), &engine.activeScene());
}

TEST_F(Menus, TheFaderFadesFromTheCurrentAlphaOverItsDuration) {
  gf::SceneObject& o = engine.activeScene().createObject("Sign");
  auto& sprite = o.addComponent<gf::SpriteRenderer>();
  sprite.color.a = 0.5f;
  auto& fader = o.addComponent<Fader>();
  fader.spriteRenderer = &sprite;
  fader.fadeDuration = 0.5f;
  fader.Fade(false);
  frames(12); // 0.24 s
  EXPECT_GT(sprite.color.a, 0.0f);
  EXPECT_LT(sprite.color.a, 0.5f);
  // 26 frames make 0.52 s, just past the 0.5 s duration, so the exact end value is due. 25 frames
  // would stop right on the limit, where rounding could leave the fade short.
  frames(14);
  EXPECT_EQ(sprite.color.a, 0.0f);
  fader.Fade(true);
  frames(26);
  EXPECT_EQ(sprite.color.a, 1.0f);
}

} // namespace
} // namespace menutest
