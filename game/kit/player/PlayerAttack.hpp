#pragma once

#include <limits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AnimationController;
}
class PlayerMovement;

/// Throws fireballs from a fixed pool with the left mouse button, while the player stands still
/// on the ground, at most once per `attackCooldown`.
class PlayerAttack : public gf::Component {
public:
  /// Least time between two throws, seconds (a throw needs strictly more).
  float attackCooldown = 0;
  gf::Ref<gf::Transform> firePoint;
  /// The pool: objects carrying a `Projectile`, inactive until thrown.
  std::vector<gf::Ref<gf::SceneObject>> fireballs;
  gf::Ref<gf::AnimationController> anim;
  gf::Ref<PlayerMovement> playerMovement;
  /// Seconds since the last throw; the first throw may come at once.
  float cooldownTimer = std::numeric_limits<float>::infinity();

  static void describe(gf::Schema<PlayerAttack>& s);

  void onCreate() override;
  void onUpdate() override;

private:
  void Attack();
  /// The first inactive fireball, or 0 when all fly (the first is taken back).
  std::size_t FindFireball() const;
};
