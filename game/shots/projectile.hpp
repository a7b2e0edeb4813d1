#pragma once

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

/// The player's bullet, fired by the gun: flies along its own x axis and tests a ray along its
/// own y axis each frame. The first collider met ends it; one tagged "enemy" also takes
/// `damage` through its `enemy`. It ends by itself after `lifeTime`.
class projectile : public gf::Component {
public:
  /// Flight speed along the own x axis, units per second.
  float speed = 0;
  /// Scaled seconds until the bullet ends by itself.
  float lifeTime = 0;
  /// Length of the hit ray, world units.
  float distance = 0;
  /// Layers the hit ray meets.
  gf::LayerMask whatIsSolid;
  /// Points passed to the enemy's `TakeDamage`.
  int damage = 0;
  /// Spawned where the bullet ends.
  gf::TemplateRef destroyEffect;

  static void describe(gf::Schema<projectile>& s);

  /// Schedules the end after `lifeTime`.
  void onStart() override;
  /// Moves, then the hit test. A collider tagged "enemy" without an `enemy` stops the step
  /// (a missing reference) and the bullet flies on.
  void onUpdate() override;

private:
  void DestroyProjectile();
};
