#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AnimationController;
}

/// Walks `enemy` by its transform between the x of two edge markers, pausing `idleDuration` at
/// each end before turning. The first walk goes right.
class EnemyPatrol : public gf::Component {
public:
  gf::Ref<gf::Transform> leftEdge;
  gf::Ref<gf::Transform> rightEdge;
  gf::Ref<gf::Transform> enemy;
  /// Walking speed, units per second.
  float speed = 0;
  /// The enemy's local scale when the patrol was created.
  gf::Vec3 initScale;
  bool movingLeft = false;
  /// Pause at each end, seconds.
  float idleDuration = 0;
  float idleTimer = 0;
  gf::Ref<gf::AnimationController> anim;

  static void describe(gf::Schema<EnemyPatrol>& s);

  void onCreate() override;
  /// A switched-off patrol (an attacking or dead enemy) stands: "moving" goes false.
  void onDisable() override;
  void onUpdate() override;

private:
  void MoveInDirection(int _direction);
  void DirectionChange();
};
