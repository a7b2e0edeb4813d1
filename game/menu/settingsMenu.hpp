#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class Slider;
class Toggle;
} // namespace gf

/// The settings panel of the start screen: the music and effects volumes (the audio buses) and
/// full screen. The settings live in the store under keys of our own (`progress::kMusicVolume`,
/// ...) and are applied when the panel's scene starts, so a game started from the start screen
/// plays with them.
class settingsMenu : public gf::Component {
public:
  gf::Ref<gf::Slider> musicSlider;
  gf::Ref<gf::Slider> effectsSlider;
  gf::Ref<gf::Toggle> fullScreenToggle;

  static void describe(gf::Schema<settingsMenu>& s);

  void onStart() override { Apply(); }

  /// Reads the stored settings (defaults for the missing ones), puts them in force and shows
  /// them on the controls without making the controls' calls. Full screen is left as it is
  /// when no choice was stored.
  void Apply();
  /// Each sets the setting in force and in the store (saved by `Save` or at the end of the run).
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  void SetFullScreen(bool on);
  /// Writes the settings in force into the store and saves it (after "New game" erased it, and
  /// when the panel closes).
  void Save();
};
