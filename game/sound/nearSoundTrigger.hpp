#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AudioSource;
}
class enemy;

/// A zone that plays an enemy's sound while the character is inside it, and silences the sound
/// once that enemy's health is gone (also once the dead enemy's object is destroyed).
class nearSoundTrigger : public gf::Component {
public:
  gf::Ref<::enemy> enemy;

  static void describe(gf::Schema<nearSoundTrigger>& s);

  void onTriggerBegin(gf::Collider& other) override;
  void onTriggerEnd(gf::Collider& other) override;
  void onUpdate() override;

private:
  gf::Ref<gf::AudioSource> slugAudio;
  bool enemySeen = false;
};
