#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

class player;
class soundManager;

/// The bash pickup: touching it (a trigger contact with the character) plays the ability sound,
/// leaves `deathEffect` and sets the character's `gotBash` for the rest of the level, once.
class bashAbility : public gf::Component {
public:
  /// The holder of the flag: the first `player` of the scene, found on the first frame.
  gf::Ref<::player> player;
  /// Spawned where the pickup was.
  gf::TemplateRef deathEffect;
  /// Held for the scene; the sound comes from the holder's static instance.
  gf::Ref<::soundManager> soundManager;
  /// The pickup has fired: a second contact before it is gone does nothing.
  bool abilityTriggered = false;

  static void describe(gf::Schema<bashAbility>& s);

  void onStart() override;
  void onTriggerBegin(gf::Collider& other) override;
};
