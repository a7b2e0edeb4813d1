#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AudioSource;
}
class levelObj;
class upgrades;

/// The start scene's panels (home, acts, level menus, settings, shop): switches between them,
/// makes level button i usable while the unlocked-level mark is at least i, and loads a level by
/// its name "level N".
class levelSelectionMenuManager : public gf::Component {
public:
  /// Level entries, first level first.
  std::vector<gf::Ref<levelObj>> levelObjects;
  /// The number passed to the last `OnClickLevel`; kept across scene loads.
  static int currentLevel;
  /// The stored mark as last read by `UpdateLevelSelectMenu`.
  static int UnlockedLvls;
  gf::Ref<gf::SceneObject> UI;
  gf::Ref<gf::SceneObject> LvlMenu1;
  gf::Ref<gf::SceneObject> LvlMenu2;
  gf::Ref<gf::SceneObject> actMenu;
  gf::Ref<gf::SceneObject> home;
  gf::Ref<gf::SceneObject> settings;
  gf::Ref<gf::SceneObject> shop;
  gf::Ref<gf::SceneObject> resetButton;
  gf::Ref<gf::AudioSource> clickSound;
  gf::Ref<gf::SceneObject> CoinUI;
  gf::Ref<::upgrades> upgrades;

  static void describe(gf::Schema<levelSelectionMenuManager>& s);

  void onStart() override { UpdateLevelSelectMenu(); }
  void onUpdate() override { UpdateLevelSelectMenu(); }

  /// Reads "UnlockedLvls" (default 0) and sets every level button's interactable state from it,
  /// locking as well as unlocking.
  void UpdateLevelSelectMenu();
  void OnclickBack();
  void OnClickAct1();
  void OnClickAct2();
  /// Loads the scene "level <lvlNum>", whether or not its button is usable.
  void OnClickLevel(int lvlNum);
  void backToActMenu();
  void backToHome();
  void OnclickSettings();
  void OnclickShop();
  void quit();
};
