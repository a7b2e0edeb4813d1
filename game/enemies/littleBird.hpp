#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class RigidBody;
}
class meleeAttack;

/// A small bird that always chases the player, at any distance, faces it, and bounces back when
/// the player's sword reports a hit.
class littleBird : public gf::Component {
public:
  /// Flight speed, units per second.
  float speed = 0;
  /// Strength of the bounce-back impulse (mass × units / s).
  float knockBackForce = 0;

  static void describe(gf::Schema<littleBird>& s);

  /// Finds the player by the tag "Player", the sword on the player's object and the bird's own
  /// rigid body.
  void onStart() override;
  void onUpdate() override;

private:
  gf::Ref<gf::Transform> player;
  gf::Ref<meleeAttack> ma;
  gf::Ref<gf::RigidBody> rb;
};
