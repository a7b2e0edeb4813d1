#pragma once

#include "engine/core/ref.hpp"
#include "game/kit/traps/EnemyDamage.hpp"

namespace gf {
class AnimationController;
class BoxCollider;
} // namespace gf

/// A pooled enemy shot (an enemy's fireball, a trap's arrow): flies along its own x axis at
/// `speed`, hurts the player it touches, explodes at its first contact, and goes back to the
/// pool when the explosion clip calls `Deactivate` (at once without an animation controller) or
/// after `resetTime` in flight.
class EnemyProjectile : public EnemyDamage {
public:
  /// Units per second along the object's own x axis; the sign gives the direction.
  float speed = 0;
  /// Longest flight, seconds.
  float resetTime = 0;
  float lifetime = 0;
  /// May be absent.
  gf::Ref<gf::AnimationController> anim;
  gf::Ref<gf::BoxCollider> coll;
  bool hit = false;

  static void describe(gf::Schema<EnemyProjectile>& s);

  void onCreate() override;
  void onUpdate() override;
  void onTriggerBegin(gf::Collider& other) override;

  /// Launches the projectile from where it was placed: activates it and enables its collider.
  void ActivateProjectile();
  /// Back to the pool (deactivates the object).
  void Deactivate();
};
