#pragma once

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class RigidBody;
}

/// Enemy beam: flies toward world +x and hurts the character in every frame in which its ray
/// (toward +x, `distance` long) meets the character first; nothing it meets stops it. It goes
/// after `lifeTime`, leaving no effect.
class ray : public gf::Component {
public:
  /// Layers the hit ray meets.
  gf::LayerMask whatIsSolid;
  /// Hearts passed to `playerTakeDamage` at each frame of contact; the character's own
  /// invulnerability decides what lands.
  int damage = 0;
  /// Length of the hit ray, world units.
  float distance = 0;
  /// Launch speed toward +x, units per second.
  float force = 0;
  /// Scaled seconds until the beam goes.
  float lifeTime = 0;

  static void describe(gf::Schema<ray>& s);

  /// Launches toward +x and schedules the end.
  void onStart() override;
  void onUpdate() override;

private:
  void DestroyProjectile();

  /// The beam's own body (first frame).
  gf::Ref<gf::RigidBody> rb;
};
