#pragma once

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

namespace gf {
class RigidBody;
}

/// The floating shooter's shot: launched straight at the character, harmless for
/// `initialDelay` seconds, then its ray (toward world +x, `distance` long) ends it on anything
/// on `whatIsSolid`, hurting the character ("Player") or an enemy ("enemy") when that is what
/// it met. While the character bashes, or when there is no "Player1", it neither hits nor
/// ends. It ends by itself after `lifeTime`.
class shotScript : public gf::Component {
public:
  /// The object tagged "Player" (first frame).
  gf::Ref<gf::SceneObject> player;
  /// The shot's own body (first frame).
  gf::Ref<gf::RigidBody> rb;
  /// Flight speed, units per second.
  float force = 0;
  /// Spawned where the shot ends.
  gf::TemplateRef destroyEffect;
  /// Scaled seconds until the shot ends by itself.
  float lifeTime = 0;
  /// Layers the ray meets.
  gf::LayerMask whatIsSolid;
  /// Hearts for the character, points for an enemy.
  int damage = 0;
  /// Scaled seconds after the launch during which the shot hurts nothing.
  float initialDelay = 0.1f;
  /// Set once `initialDelay` has passed.
  bool canDamageEnemy = false;
  /// Length of the ray, world units.
  float distance = 0;

  static void describe(gf::Schema<shotScript>& s);

  /// Launches at the character (no launch when on it), turns the x axis at it, schedules the
  /// end and starts the harmless time.
  void onStart() override;
  void onUpdate() override;

private:
  void DestroyProjectile();
  gf::Routine EnableDamageToEnemyCoroutine();
  void hit(gf::SceneObject& target);
};
