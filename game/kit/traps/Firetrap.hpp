#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AnimationController;
class SpriteRenderer;
} // namespace gf
class Health;

/// A floor trap: the first step on it turns it red; `activationDelay` later it burns for
/// `activeTime`, hurting the player by `damage` in every frame the player stands in it. A step
/// during the warning or the burn does not restart the cycle.
class Firetrap : public gf::Component {
public:
  /// Damage offered per frame of contact while burning.
  float damage = 0;
  /// Warning time from the first step to ignition, seconds.
  float activationDelay = 0;
  /// Burning time, seconds.
  float activeTime = 0;
  gf::Ref<gf::AnimationController> anim;
  gf::Ref<gf::SpriteRenderer> spriteRend;
  /// From the first step until the fire goes out.
  bool triggered = false;
  /// While the fire burns.
  bool active = false;
  /// The player standing in the trap, or none.
  gf::Ref<Health> playerHealth;

  static void describe(gf::Schema<Firetrap>& s);

  void onCreate() override;
  void onUpdate() override;
  void onTriggerBegin(gf::Collider& other) override;
  void onTriggerEnd(gf::Collider& other) override;

private:
  gf::Routine ActivateFiretrap();
};
