#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AudioSource;
}

class player;

/// Counts the keys the player character takes: touching an object tagged "key" plays
/// `keyFoundSound`, destroys the key and adds 1 to `keys`. The exit door opens with exactly one.
class keyScript : public gf::Component {
public:
  gf::Ref<gf::AudioSource> keyFoundSound;
  /// Keys taken in this level.
  int keys = 0;
  gf::Ref<::player> player;

  static void describe(gf::Schema<keyScript>& s);

  void onTriggerBegin(gf::Collider& other) override;
};
