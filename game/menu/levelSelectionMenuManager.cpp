/*
 * Drives the start scene's navigation: the panel handlers show the destination first and then hide
 * what it replaces, through one helper. The lock state of the level buttons is read from the store
 * in onStart and again on every onUpdate, so other code can change the mark without touching the
 * buttons. Choosing a level records its number and asks for the scene.
 */
#include "game/menu/levelSelectionMenuManager.hpp"

#include <initializer_list>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "game/menu/levelObj.hpp"
#include "game/menu/upgrades.hpp"
#include "game/progress/saved_progress.hpp"

// Both statics outlive the component. UnlockedLvls is a copy that each refresh overwrites, so a
// lasting change to the mark has to go into the store.
int levelSelectionMenuManager::currentLevel = 0;
int levelSelectionMenuManager::UnlockedLvls = 0;

namespace {

/// The caller dereferences the panels, so an unset one stops the operation there, as any missing
/// reference does.
void show(std::initializer_list<gf::SceneObject*> panels, bool shown) {
  for (gf::SceneObject* panel : panels)
    panel->setActive(shown);
}

} // namespace

void levelSelectionMenuManager::describe(gf::Schema<levelSelectionMenuManager>& s) {
  s.field("levelObjects", &levelSelectionMenuManager::levelObjects)
      .field("UI", &levelSelectionMenuManager::UI)
      .field("LvlMenu1", &levelSelectionMenuManager::LvlMenu1)
      .field("LvlMenu2", &levelSelectionMenuManager::LvlMenu2)
      .field("actMenu", &levelSelectionMenuManager::actMenu)
      .field("home", &levelSelectionMenuManager::home)
      .field("settings", &levelSelectionMenuManager::settings)
      .field("shop", &levelSelectionMenuManager::shop)
      .field("resetButton", &levelSelectionMenuManager::resetButton)
      .field("clickSound", &levelSelectionMenuManager::clickSound)
      .field("CoinUI", &levelSelectionMenuManager::CoinUI)
      .field("upgrades", &levelSelectionMenuManager::upgrades);
  s.method("UpdateLevelSelectMenu", &levelSelectionMenuManager::UpdateLevelSelectMenu)
      .method("OnclickBack", &levelSelectionMenuManager::OnclickBack)
      .method("OnClickAct1", &levelSelectionMenuManager::OnClickAct1)
      .method("OnClickAct2", &levelSelectionMenuManager::OnClickAct2)
      .method("OnClickLevel", &levelSelectionMenuManager::OnClickLevel)
      .method("backToActMenu", &levelSelectionMenuManager::backToActMenu)
      .method("backToHome", &levelSelectionMenuManager::backToHome)
      .method("OnclickSettings", &levelSelectionMenuManager::OnclickSettings)
      .method("OnclickShop", &levelSelectionMenuManager::OnclickShop)
      .method("quit", &levelSelectionMenuManager::quit);
}

void levelSelectionMenuManager::UpdateLevelSelectMenu() {
  UnlockedLvls = engine().prefs().getInt(progress::kUnlockedLvls, progress::kUnlockedLvlsDefault);
  // The mark counts from 0: a mark of 0 opens only the first button, 2 opens the first three. The
  // cast keeps the comparison signed; unsigned, a mark of -1 would turn into a huge number and
  // open every level.
  for (std::size_t i = 0; i < levelObjects.size(); ++i)
    levelObjects[i]->levelButton->interactable = UnlockedLvls >= static_cast<int>(i);
}

void levelSelectionMenuManager::OnclickBack() {
  show({&*UI}, true);
  show({&object()}, false);
  gf::Log::info("jis");
}

void levelSelectionMenuManager::OnClickAct1() {
  show({&*LvlMenu1}, true);
  show({&object(), &*home}, false);
}

void levelSelectionMenuManager::OnClickAct2() {
  show({&*LvlMenu2}, true);
  show({&object(), &*home}, false);
}

void levelSelectionMenuManager::OnClickLevel(int lvlNum) {
  currentLevel = lvlNum;
  engine().scenes().loadScene("level " + std::to_string(lvlNum));
}

void levelSelectionMenuManager::backToActMenu() {
  show({&*actMenu}, true);
  // The whole list is built before show runs, so one unset panel leaves all five as they were,
  // although actMenu is already shown by then.
  show({&*home, &*shop, &*CoinUI, &*LvlMenu1, &*LvlMenu2}, false);
}

void levelSelectionMenuManager::backToHome() {
  show({&*home, &*resetButton}, true);
  show({&object(), &*settings}, false);
}

void levelSelectionMenuManager::OnclickSettings() {
  show({&*settings}, true);
  show({&*home, &object()}, false);
}

void levelSelectionMenuManager::OnclickShop() {
  show({&*CoinUI, &*shop}, true);
  // notEnough belongs to upgrades, so that reference must be set as well. Hiding it here makes the
  // shop open without it.
  show({&*actMenu, &*upgrades->notEnough}, false);
}

void levelSelectionMenuManager::quit() { engine().quit(); }

GF_REGISTER_COMPONENT(levelSelectionMenuManager)
