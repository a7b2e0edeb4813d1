#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class BoxCollider;
class RigidBody;
} // namespace gf

/// The runner: each frame sets its rigid body's velocity to (`moveSpeed` × frame time, 0), so
/// its speed follows the frame time (16.7 units per second at the default and 60 frames per
/// second).
class monsterScript : public gf::Component {
public:
  /// Units per second per frame-second: multiplied by the frame time, not a speed by itself.
  float moveSpeed = 1000;
  /// Its own, looked up on the first frame.
  gf::Ref<gf::RigidBody> rb;
  /// Its own, looked up on the first frame; nothing else uses it.
  gf::Ref<gf::BoxCollider> coll;

  static void describe(gf::Schema<monsterScript>& s);

  void onStart() override;
  void onUpdate() override;
};
