/*
 * Button actions for starting, pausing and leaving a level. Pause and resume pair a hold and a
 * release of the engine's clock under this component, while new game rewrites the store and then
 * refreshes the level menu from it. Scene loads take effect after the frame, so the handlers can
 * still reset the clock after asking for one.
 */
#include "game/menu/startMenu.hpp"

#include <string>

#include "engine/audio/audio_module.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/scene_object.hpp"
#include "game/level/GoldScript.hpp"
#include "game/menu/levelSelectionMenuManager.hpp"
#include "game/progress/saved_progress.hpp"

void startMenu::describe(gf::Schema<startMenu>& s) {
  s.field("levelSelectMenu", &startMenu::levelSelectMenu)
      .field("pauseMenu", &startMenu::pauseMenu)
      .field("levelSelectManager", &startMenu::levelSelectManager)
      .field("UI", &startMenu::UI)
      .field("gs", &startMenu::gs)
      .field("levelSelectionMenuManager", &startMenu::levelSelectionMenuManager);
  s.method("PauseGame", &startMenu::PauseGame)
      .method("Resume", &startMenu::Resume)
      .method("OnClickPlay", &startMenu::OnClickPlay)
      .method("OnClickNewGame", &startMenu::OnClickNewGame)
      .method("Quit", &startMenu::Quit)
      .method("Home", &startMenu::Home)
      .method("Restart", &startMenu::Restart);
}

void startMenu::fullVolume() { gf::AudioModule::of(engine()).setListenerVolume(1.0f); }

// The pause holds the clock rather than setting its scale, so a bash aimed when it opened, and
// its release, cannot set time running behind the menu; Resume lets go and what was running
// before runs again.
void startMenu::PauseGame() {
  engine().time().hold(*this);
  fullVolume();
  pauseMenu->setActive(true);
}

void startMenu::Resume() {
  engine().time().release(*this);
  fullVolume();
  pauseMenu->setActive(false);
}

void startMenu::OnClickPlay() {
  levelSelectMenu->setActive(true);
  UI->setActive(false);
  levelSelectManager->UpdateLevelSelectMenu();
}

void startMenu::OnClickNewGame() {
  // This hides the manager's own object, so it comes before the level menu is shown; afterwards it
  // could hide that menu again.
  levelSelectionMenuManager->backToHome();
  gf::Prefs& prefs = engine().prefs();
  // The stored volumes and full-screen choice go too, until settingsMenu::Save writes the values
  // in force again.
  prefs.deleteAll();
  prefs.setInt(progress::kUnlockedLvls, 0);
  gf::Log::info("New game button clicked. Clearing SaveVault...");
  UI->setActive(false);
  prefs.save();
  gf::Log::info("SaveVault cleared. UnlockedLvls is now: " +
                std::to_string(prefs.getInt(progress::kUnlockedLvls)));
  levelSelectMenu->setActive(true);
  levelSelectManager->UpdateLevelSelectMenu();
}

void startMenu::Quit() {
  engine().quit();
  fullVolume();
}

void startMenu::Home() {
  engine().scenes().loadScene(0);
  engine().time().release(*this);
  // The release lifts only this component's hold. The scale is separate and would otherwise stay
  // as it was.
  engine().time().setTimeScale(1);
  fullVolume();
}

void startMenu::Restart() {
  fullVolume();
  engine().scenes().reloadActiveScene();
  engine().time().release(*this);
  engine().time().setTimeScale(1);
  // Drops pick-ups not yet saved: with 10 stored and 12 counted, GoldCount goes back to 10.
  gs->RestartLevel();
}

GF_REGISTER_COMPONENT(startMenu)
