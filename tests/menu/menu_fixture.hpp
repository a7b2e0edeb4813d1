#pragma once

#include <string>

#include "engine/core/prefs.hpp"
#include "engine/ui/button.hpp"
#include "game/level/GoldScript.hpp"
#include "game/menu/levelSelectionMenuManager.hpp"
#include "game/menu/startMenu.hpp"
#include "game/menu/upgrades.hpp"
#include "tests/support/level_fixture.hpp"

namespace menutest {

/// tests/fixtures/menu/start.json: the start scene's panels under "Canvas" (UI, LevelSelect with
/// the menu manager, Home, ActMenu, LvlMenu1 with Level1 and Level2, LvlMenu2 with Level3,
/// Settings, Shop with its four buttons and NotEnough, CoinUI, ResetButton, PauseMenu), a hover
/// element, the start menu on "Menu", four shop cards, and a character with the gold counter and
/// the bullet stock. Saved progress is set before the scene loads by `start`.
class Start : public gftest::Level {
public:
  Start() : gftest::Level("menu", "start") {}

  /// Reloads the scene after setting saved progress, so every first frame reads it.
  void restartWith(void (*setUp)(gf::Prefs&)) {
    setUp(engine.prefs());
    engine.scenes().loadScene(sceneName("menu", "start"));
    frames(2);
  }
  bool shown(const std::string& panel) { return object("Canvas/" + panel).activeSelf(); }
  gf::Button& button(const std::string& path) {
    return *object("Canvas/" + path).getComponent<gf::Button>();
  }
  startMenu& menu() { return *object("Menu").getComponent<startMenu>(); }
  levelSelectionMenuManager& manager() {
    return *object("Canvas/LevelSelect").getComponent<levelSelectionMenuManager>();
  }
  GoldScript& gold() { return *object("Player1").getComponent<GoldScript>(); }
  ::upgrades& card(const std::string& name) { return *object(name).getComponent<::upgrades>(); }
  gf::Prefs& prefs() { return engine.prefs(); }
};

} // namespace menutest
