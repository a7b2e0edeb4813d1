#pragma once

#include <span>
#include <utility>

#include "engine/core/math.hpp"

namespace gf {

class Collider;

/// The long axis of a capsule, in the local space of its object (or of the query).
enum class CapsuleDirection { Vertical, Horizontal };

/// The names scene files use ("Vertical", "Horizontal").
std::span<const std::pair<CapsuleDirection, const char*>> enumNames(CapsuleDirection);

/// A shape placed in the world for `PhysicsWorld::cast` and `PhysicsWorld::overlap`.
///
/// A capsule fits in its `size` box: its radius is half the smaller side and its straight part
/// runs along `direction`; a capsule whose side along `direction` is the shorter one is a circle.
struct QueryShape {
  enum class Kind { Circle, Box, Capsule };

  Kind kind = Kind::Circle;
  Vec2 center;
  /// Full width and height (box, capsule).
  Vec2 size;
  /// Circle radius.
  float radius = 0;
  /// Counter-clockwise turn in degrees (box, capsule).
  float angle = 0;
  CapsuleDirection direction = CapsuleDirection::Vertical;

  /// A circle of `radius` around `center`.
  static QueryShape circle(Vec2 center, float radius) {
    QueryShape s;
    s.center = center;
    s.radius = radius;
    return s;
  }
  /// A box of `size` around `center`, turned by `angleDegrees`.
  static QueryShape box(Vec2 center, Vec2 size, float angleDegrees = 0) {
    QueryShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.size = size;
    s.angle = angleDegrees;
    return s;
  }
  /// A capsule fitting in a box of `size` around `center`, long along `direction`, turned by
  /// `angleDegrees`.
  static QueryShape capsule(Vec2 center, Vec2 size,
                            CapsuleDirection direction = CapsuleDirection::Vertical,
                            float angleDegrees = 0) {
    QueryShape s;
    s.kind = Kind::Capsule;
    s.center = center;
    s.size = size;
    s.direction = direction;
    s.angle = angleDegrees;
    return s;
  }
};

/// One collider found by a query.
///
/// Rules shared by every query of `PhysicsWorld`:
/// - Only colliders on layers in the query's mask are found; each collider at most once.
/// - Triggers are found too, unless the engine-wide switch
///   `PhysicsModule::setQueriesHitTriggers(false)` is off.
/// - A query that starts inside (or touching) a collider finds it at distance 0, fraction 0,
///   with the start point as `point` and the reverse of the direction as `normal` (zero for
///   overlaps and in-place tests).
/// - A cast or ray with a zero direction or a distance of 0 or less tests in place.
/// - "All" queries return hits ordered by distance; hits at the same distance come in the order
///   in which their colliders were created. The single-hit form returns the first of that list.
/// - Queries see colliders where the last physics step (or their creation) put them; transform
///   writes since then count from the next step, or at once after
///   `PhysicsWorld::syncTransforms()`.
struct QueryHit {
  /// The collider found; nullptr when nothing was hit.
  Collider* collider = nullptr;
  /// First point of contact, in world units.
  Vec2 point;
  /// Unit surface normal at `point`, pointing out of the collider found.
  Vec2 normal;
  /// How far the ray or shape travelled before the hit, in world units.
  float distance = 0;
  /// `distance` over the query's distance (0..1).
  float fraction = 0;

  /// True when something was hit.
  explicit operator bool() const { return collider != nullptr; }
};

} // namespace gf
