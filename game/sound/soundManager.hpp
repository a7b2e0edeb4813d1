#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AudioSource;
}

/// The shared holder of the sounds that outlive their makers: the character's death, an ability
/// pickup and a bat's death. The first holder becomes `instance` and is kept across scene loads;
/// a later one destroys its own object while that instance lives.
class soundManager : public gf::Component {
public:
  /// The live holder, or null.
  static gf::Ref<soundManager> instance;

  gf::Ref<gf::AudioSource> deathSound;
  gf::Ref<gf::AudioSource> AbilitySound;
  gf::Ref<gf::AudioSource> BatdeathSound;

  static void describe(gf::Schema<soundManager>& s);

  void onCreate() override;

  /// Each plays its source from the start, restarting it when it is playing.
  void PlayDeathSound();
  void PlayAbilitySound();
  void PlayBatDeathSound();
};
