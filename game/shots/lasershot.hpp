#pragma once

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

namespace gf {
class RigidBody;
}

/// Enemy shot that flies level toward the character's side, its x axis turned at the character.
/// Each frame its ray, cast toward world +x, ends it on anything on `whatIsSolid` and hurts the
/// character when that is the collider met; the whole test is skipped while the character
/// bashes. It ends by itself after `lifeTime`.
class lasershot : public gf::Component {
public:
  /// Launch speed, units per second.
  float force = 0;
  /// Spawned where the shot ends.
  gf::TemplateRef destroyEffect;
  /// Scaled seconds until the shot ends by itself.
  float lifeTime = 0;
  /// Layers the hit ray meets.
  gf::LayerMask whatIsSolid;
  /// Hearts passed to `playerTakeDamage`.
  int damage = 0;
  /// Length of the hit ray, world units.
  float distance = 0;

  static void describe(gf::Schema<lasershot>& s);

  /// Launches toward the character's side (level, zero when straight above or below it), turns
  /// the x axis at the character and schedules the end after `lifeTime`.
  void onStart() override;
  /// The hit test, skipped while the character on "Player1" bashes.
  void onUpdate() override;

private:
  void DestroyProjectile();

  /// The object tagged "Player" (first frame).
  gf::Ref<gf::SceneObject> player;
  /// The shot's own body (first frame).
  gf::Ref<gf::RigidBody> rb;
};
