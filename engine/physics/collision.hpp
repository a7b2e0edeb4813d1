#pragma once

#include <vector>

#include "engine/core/math.hpp"

namespace gf {

class Collider;
class RigidBody;
class SceneObject;

/// One point of a touching contact, in world units.
struct ContactPoint {
  Vec2 point;
  /// Unit normal pointing from the other collider into the receiving one.
  Vec2 normal;
  /// Signed gap between the shapes at the point; negative when they overlap.
  float separation = 0;
};

/// What `onCollisionBegin/Stay/End` tell one side of a contact between two solid colliders.
/// The pointers stay valid for the whole callback (destruction is deferred to the end of the
/// frame), but do not keep them: take a `Ref` for later.
struct Collision {
  /// The other collider.
  Collider* collider = nullptr;
  /// The other collider's object.
  SceneObject* object = nullptr;
  /// The body the other collider belongs to; nullptr when it sits on the scene's static body.
  RigidBody* rigidbody = nullptr;
  /// The receiving side's own collider.
  Collider* ownCollider = nullptr;
  /// The touching points after the step; empty for `onCollisionEnd`.
  std::vector<ContactPoint> contacts;
  /// Unit normal pointing from the other collider into the receiving one (zero at the end).
  Vec2 normal;
  /// Receiving body's velocity minus the other body's, in units per second. For a begin it is
  /// the velocity before the step resolved the impact; afterwards the current one.
  Vec2 relativeVelocity;
};

} // namespace gf
