#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

/// Moves its object round a closed loop of marker objects at a constant speed, by writing its
/// transform each frame. It never waits: within 0.5 units of the current marker it turns to the
/// next one. Give the object a kinematic body so the physics world follows cheaply.
class waypoints : public gf::Component {
public:
  /// The markers of the loop, visited in order; only their positions are read.
  std::vector<gf::Ref<gf::SceneObject>> waypoint;
  /// Index of the marker the platform moves toward.
  int currentWaypointIndex = 0;
  /// Units per second.
  float speed = 2;

  /// Closer than this (x-y distance) to the current marker, the platform turns to the next.
  static constexpr float kArrivalDistance = 0.5f;

  static void describe(gf::Schema<waypoints>& s);

  void onUpdate() override;

private:
  gf::SceneObject& current() const;
};
