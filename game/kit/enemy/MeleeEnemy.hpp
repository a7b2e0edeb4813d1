#pragma once

#include <limits>

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AnimationController;
class BoxCollider;
} // namespace gf
class EnemyPatrol;
class Health;

/// A kit enemy that starts "meleeAttack" when the player is in its sight box and the cooldown
/// is over; the hit lands when the attack clip calls `DamagePlayer`. Its patrol (on its object
/// or above it) walks only while it does not see the player.
class MeleeEnemy : public gf::Component {
public:
  /// Least time between two attacks, seconds (reaching it is enough).
  float attackCooldown = 0;
  /// Sight box width in collider widths; also scales the push of the box.
  float range = 0;
  int damage = 0;
  float colliderDistance = 0;
  gf::Ref<gf::BoxCollider> boxCollider;
  gf::LayerMask playerLayer;
  /// Seconds since the last attack; the first may come at once.
  float cooldownTimer = std::numeric_limits<float>::infinity();
  gf::Ref<gf::AnimationController> anim;
  /// The `Health` found by the last sight test that saw the player.
  gf::Ref<Health> playerHealth;
  gf::Ref<EnemyPatrol> enemyPatrol;

  static void describe(gf::Schema<MeleeEnemy>& s);

  void onCreate() override;
  void onUpdate() override;

  /// The moment of the hit (an event of the attack clip): hurts the player only if still in
  /// sight.
  void DamagePlayer();

private:
  bool PlayerInSight();
};
