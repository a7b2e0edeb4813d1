#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

class GoldScript;
class levelSelectionMenuManager;

/// The buttons of the start screen (play, new game, quit) and of a level's pause menu (pause,
/// resume, restart, home); each scene's instance holds the references its own buttons need.
/// None of them lowers the listener volume: each sets it back to full.
class startMenu : public gf::Component {
public:
  gf::Ref<gf::SceneObject> levelSelectMenu;
  gf::Ref<gf::SceneObject> pauseMenu;
  /// Whose level buttons play and new game refresh.
  gf::Ref<::levelSelectionMenuManager> levelSelectManager;
  gf::Ref<gf::SceneObject> UI;
  /// The level's gold counter, reloaded from the store by `Restart`.
  gf::Ref<GoldScript> gs;
  /// Sent back to its home panel by new game.
  gf::Ref<::levelSelectionMenuManager> levelSelectionMenuManager;

  static void describe(gf::Schema<startMenu>& s);

  /// Holds the clock still and shows the pause menu.
  void PauseGame();
  /// Lets the clock go and hides the pause menu: what ran before the pause runs again (a bash
  /// being aimed goes on being aimed).
  void Resume();
  void OnClickPlay();
  /// Erases all saved progress, stores the unlocked-level mark 0 and opens the level menu.
  void OnClickNewGame();
  void Quit();
  /// Loads the start scene (after this frame) and lets time run again.
  void Home();
  /// Reloads this level (after this frame), lets time run again and reloads the stored gold.
  void Restart();

private:
  void fullVolume();
};
