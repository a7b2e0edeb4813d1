#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AudioSource;
}

class player;

/// Coins on the player character's object: touching an object tagged "coin" while hurt takes it
/// and heals `coinPower` hearts, without a cap at `max_health`. At full health the coin stays.
class coinScript : public gf::Component {
public:
  gf::Ref<::player> player;
  /// Hearts added per coin.
  float coinPower = 1.0f;
  gf::AudioClipHandle coinSound;
  /// The object's own audio source, fetched on the first frame.
  gf::Ref<gf::AudioSource> audioSource;

  static void describe(gf::Schema<coinScript>& s);

  void onStart() override;
  void onTriggerBegin(gf::Collider& other) override;
};
