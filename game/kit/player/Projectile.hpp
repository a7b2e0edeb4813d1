#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AnimationController;
class BoxCollider;
} // namespace gf

/// One fireball of the kit player's pool: flies along its own x axis, explodes at the first
/// contact (1 damage to an "Enemy"), and goes back to the pool when its explosion ends
/// (`Deactivate`, an event of the explosion clip) or after 5 s in flight.
class Projectile : public gf::Component {
public:
  /// Seconds in flight after which the fireball goes back to the pool.
  static constexpr float kMaxLifetime = 5;

  /// Flight speed, units per second.
  float speed = 0;
  /// +1 right, -1 left.
  float direction = 0;
  /// True from the first contact until the next throw.
  bool hit = false;
  /// Seconds in flight since the throw.
  float lifetime = 0;
  gf::Ref<gf::AnimationController> anim;
  gf::Ref<gf::BoxCollider> boxCollider;

  static void describe(gf::Schema<Projectile>& s);

  void onCreate() override;
  void onUpdate() override;
  void onTriggerBegin(gf::Collider& other) override;

  /// Throws the fireball from where it stands toward `_direction` (+1 right, -1 left): activates
  /// it, turns its sprite that way and enables its collider.
  void SetDirection(float _direction);
  /// Back to the pool (deactivates the object).
  void Deactivate();
};
