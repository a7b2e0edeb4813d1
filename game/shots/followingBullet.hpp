#pragma once

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

namespace gf {
class RigidBody;
}

/// Enemy shot that homes in on the character: launched straight at it, it also steps toward the
/// character's current place every frame. Its ray, cast toward world +x, ends it on anything on
/// `whatIsSolid` and hurts the character when that is the collider met. It ends by itself after
/// `lifeTime`.
class followingBullet : public gf::Component {
public:
  /// Launch speed and homing speed, units per second.
  float speed = 5;
  /// Spawned where the shot ends.
  gf::TemplateRef destroyEffect;
  /// Scaled seconds until the shot ends by itself.
  float lifeTime = 0;
  /// Length of the hit ray, world units.
  float distance = 0;
  /// Layers the hit ray meets.
  gf::LayerMask whatIsSolid;
  /// Hearts passed to `playerTakeDamage`.
  int damage = 0;

  static void describe(gf::Schema<followingBullet>& s);

  /// Launches at the character with `speed`, turns the x axis at it and schedules the end.
  void onStart() override;
  /// Steps toward the character by at most `speed` × the frame time (on top of the launch
  /// velocity, writing the position with z 0), then the hit test.
  void onUpdate() override;

private:
  void DestroyProjectile();

  /// The object tagged "Player" (first frame).
  gf::Ref<gf::Transform> player;
  /// The shot's own body (first frame).
  gf::Ref<gf::RigidBody> rb;
};
