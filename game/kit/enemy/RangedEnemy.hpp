#pragma once

#include <limits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AnimationController;
class BoxCollider;
} // namespace gf
class EnemyPatrol;

/// A kit enemy that starts "rangedAttack" when the player is in its sight box and the cooldown
/// is over; the throw happens when the attack clip calls `RangedAttack`, which launches the
/// first free fireball of its pool. Its patrol walks only while it does not see the player.
class RangedEnemy : public gf::Component {
public:
  float attackCooldown = 0;
  float range = 0;
  /// Not used: a fireball deals its own damage.
  int damage = 0;
  float colliderDistance = 0;
  gf::Ref<gf::BoxCollider> boxCollider;
  gf::LayerMask playerLayer;
  float cooldownTimer = std::numeric_limits<float>::infinity();
  gf::Ref<gf::AnimationController> anim;
  gf::Ref<EnemyPatrol> enemyPatrol;
  gf::Ref<gf::Transform> firepoint;
  /// The pool: objects carrying an `EnemyProjectile`, inactive until fired.
  std::vector<gf::Ref<gf::SceneObject>> fireballs;

  static void describe(gf::Schema<RangedEnemy>& s);

  void onCreate() override;
  void onUpdate() override;

  /// The moment of the throw (an event of the attack clip): restarts the cooldown and launches
  /// a pooled fireball from `firepoint`.
  void RangedAttack();

private:
  bool PlayerInSight();
  std::size_t FindFireball() const;
};
