#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/shape_geometry.hpp"

class b2Body;
class b2Fixture;

namespace gf {

class Collider;
class OneWayPlatform;

/// The settings of a `RigidBody` as last given to Box2D.
struct BodySettings {
  BodyType type = BodyType::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float linearDamping = 0;
  float angularDamping = 0;
  bool freezeRotation = false;
  bool operator==(const BodySettings&) const = default;
};

/// What the world keeps for one registered body.
struct BodyRecord {
  RigidBody* rigidBody = nullptr; // nullptr: a free slot
  b2Body* body = nullptr;
  Affine2 world;      // the object's world map when the body was last placed or written back
  Pose pose;          // the body's pose at that time
  Quat rotation;      // the object's world rotation at that time
  Affine2 shapeFrame; // object space -> body space: the scale and mirror left after the pose
  BodySettings applied;
  std::vector<int> colliders; // slots of the colliders whose shapes are on this body
  bool massDirty = true;
  std::optional<Vec2> moveTo;
  std::optional<float> turnTo; // radians
  bool moving = false;
  Vec2 savedVelocity, moveVelocity;
  float savedAngular = 0, moveAngular = 0;
};

/// What the world keeps for one registered collider.
struct ColliderRecord {
  Collider* collider = nullptr; // nullptr: a free slot
  RigidBody* owner = nullptr;   // the body its shapes belong to; nullptr: the static body
  bool onOwnBody = false;       // the owner sits on the collider's own object
  b2Body* body = nullptr;       // where the fixtures are
  std::array<b2Fixture*, 3> fixtures{};
  int fixtureCount = 0;
  // The inputs of the built shape; a difference rebuilds it.
  Affine2 frame;
  Vec2 offset;
  bool trigger = false;
  std::array<float, 3> params{};
  int layer = 0;
  const OneWayPlatform* oneWay = nullptr;
  bool dirty = true;
};

} // namespace gf
