#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
class Transform;

/// What a transform was when the world last looked: the local values of a root (cheap to
/// compare), the world map of a child (its parents may move).
struct TransformStamp {
  const Transform* parent = nullptr;
  Vec3 position;
  Quat rotation;
  Vec3 scale;
  Affine2 world;

  static TransformStamp of(const Transform& t);
  bool operator==(const TransformStamp&) const = default;
};

// Every step reads each record, most of which rest; what it reads sits in the first cache line,
// and records start on one, so that a resting body costs as few lines as it can.
constexpr std::size_t kRecordAlignment = 64;

/// What the world keeps for one registered body.
struct alignas(kRecordAlignment) BodyRecord {
  // Read at every step.
  RigidBody* rigidBody = nullptr; // nullptr: a free slot
  b2Body* body = nullptr;
  BodySettings applied;                // as last given to Box2D
  Pose pose;                           // the body's pose when last placed or written back
  std::uint32_t shapeFrameVersion = 0; // bumped when shapeFrame changes
  bool watching = false;               // the world hears of writes to the transform
  bool stampHolds = false;             // the transform is a root not written since it was stamped
  bool settingsWritten = false;        // the component's settings were written since the step
  float bareSleepTime = 0;             // seconds at rest, for a body stepped outside Box2D
  // Read when something changed.
  TransformStamp stamp; // the transform at that time
  Quat rotation;        // the object's world rotation at that time
  Affine2 shapeFrame;   // object space -> body space: the scale and mirror left after the pose
  std::vector<int> colliders; // slots of the colliders whose shapes are on this body
  bool massDirty = true;
  bool moveQueued = false;
  std::optional<Vec2> moveTo;
  std::optional<float> turnTo; // radians
  bool moving = false;         // during the step of a move
  Vec2 savedVelocity, moveVelocity;
  float savedAngular = 0, moveAngular = 0;
};

/// What the world keeps for one registered collider.
struct alignas(kRecordAlignment) ColliderRecord {
  // Read at every step.
  Collider* collider = nullptr; // nullptr: a free slot
  RigidBody* owner = nullptr;   // the body its shapes belong to; nullptr: the static body
  int ownerSlot = -1;           // the owner's, as of the last look at the owners
  bool onOwnBody = false;       // the owner sits on the collider's own object
  bool dirty = true;
  bool shapeWritten = false; // the component's shape fields were written since the step
  // The inputs of the built shape; a difference rebuilds it (with `frame` below).
  bool trigger = false;
  Vec2 offset;
  std::array<float, 3> params{};
  int layer = 0;
  std::uint32_t shapeFrameVersion = 0; // of the owner's shape frame, as built
  // Read when something changed, and by the contacts and queries.
  Affine2 frame;
  b2Body* body = nullptr; // where the fixtures are
  std::array<b2Fixture*, 3> fixtures{};
  int fixtureCount = 0;
  const OneWayPlatform* oneWay = nullptr;
};

static_assert(offsetof(BodyRecord, stamp) <= kRecordAlignment);
static_assert(offsetof(ColliderRecord, frame) <= kRecordAlignment);

/// Whether the objects that hear a collider's contacts have other than physics components,
/// worked out once per contact dispatch. Kept apart from the records, small and dense, since
/// every touching pair asks at every step.
struct ListenerMemo {
  std::uint32_t round = 0;
  bool listened = false;
};

} // namespace gf
