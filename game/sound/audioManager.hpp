#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AudioSource;
class Engine;
} // namespace gf

/// Holder of the menu click sound. Menus reach it through `Instance`, which finds the scene's
/// holder or makes a silent one, so a click never needs a holder authored in every scene.
class audioManager : public gf::Component {
public:
  static void describe(gf::Schema<audioManager>& s);

  /// The live holder: the one found last, else the first in the scene, else a new object
  /// "AudioManager" in the active scene with no click sound.
  static audioManager& Instance(gf::Engine& engine);

  /// Plays `clickmusic` from the start; does nothing when it is unset.
  void PlayClickSound();

private:
  static gf::Ref<audioManager> instance;
  gf::Ref<gf::AudioSource> clickmusic;
};
