#pragma once

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

namespace gf {
class RigidBody;
}
class SkelBoss;

/// The frog boss's spit: flies along its own local left, hurts the player named "Player1" when
/// its ray finds a collider tagged "Player", and ends on any hit or after `lifeTime`.
class frogSpit : public gf::Component {
public:
  /// The spit's body, set in the scene editor.
  gf::Ref<gf::RigidBody> rb;
  /// Flight speed, world units per second.
  float speed = 5;
  /// True when the boss faced +x as the spit was made; set on the first frame.
  bool direction = false;
  /// The first `SkelBoss` of the scene, found on the first frame.
  gf::Ref<SkelBoss> fk;
  /// Spawned where the spit ends.
  gf::TemplateRef destroyEffect;
  /// Scaled seconds after which the spit ends by itself.
  float lifeTime = 0;
  /// Length of the hit ray, world units; it always points to world +x.
  float distance = 0;
  gf::LayerMask whatIsSolid;
  int damage = 0;

  static void describe(gf::Schema<frogSpit>& s);

  void onStart() override;
  void onUpdate() override;

private:
  /// Spawns `destroyEffect` here and destroys the spit; a spit ends once, however many
  /// reasons it has in one frame.
  void DestroyProjectile();
};
