#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

/// Fires a pooled arrow from `firePoint` every `attackCooldown` seconds, player near or not.
class ArrowTrap : public gf::Component {
public:
  float attackCooldown = 0;
  gf::Ref<gf::Transform> firePoint;
  /// The pool: objects carrying an `EnemyProjectile`, inactive until fired.
  std::vector<gf::Ref<gf::SceneObject>> arrows;
  /// Seconds since the last arrow.
  float cooldownTimer = 0;

  static void describe(gf::Schema<ArrowTrap>& s);

  void onUpdate() override;

private:
  void Attack();
  std::size_t FindArrow() const;
};
