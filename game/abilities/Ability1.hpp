#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

namespace gf {
class AudioSource;
}
class player;
class soundManager;

/// The dash pickup: touching it (a trigger contact with the character) plays the ability sound,
/// leaves `deathEffect` and sets the character's `gotDash` for the rest of the level. Unguarded:
/// two contacts in one physics step fire it twice.
class Ability1 : public gf::Component {
public:
  /// The holder of the flag: the first `player` of the scene, found on the first frame.
  gf::Ref<::player> player;
  /// Spawned where the pickup was.
  gf::TemplateRef deathEffect;
  /// Held for the scene; the sound comes from the holder's static instance.
  gf::Ref<::soundManager> soundManager;
  /// Held for the scene; nothing plays it.
  gf::Ref<gf::AudioSource> dashAbiSound;

  static void describe(gf::Schema<Ability1>& s);

  void onStart() override;
  void onTriggerBegin(gf::Collider& other) override;
};
