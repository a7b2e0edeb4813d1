#pragma once

#include <array>

#include "engine/core/math.hpp"
#include "engine/physics/bounds.hpp"
#include "engine/physics/query.hpp"

namespace gf {

class Transform;

/// Shapes thinner than this (in world units) have no physics shape: Box2D cannot build them.
constexpr float kMinShapeExtent = 0.005f;

/// A 2D affine map: x' = a·x + b·y + t.x, y' = c·x + d·y + t.y.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;
  Vec2 t;

  /// The x-y part of `transform`'s world matrix.
  static Affine2 of(const Transform& transform);
  static Affine2 rigid(Vec2 position, float angleRadians);
  Vec2 apply(Vec2 p) const { return linear(p) + t; }
  Vec2 linear(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  Vec2 xAxis() const { return {a, c}; }
  Vec2 yAxis() const { return {b, d}; }
  Affine2 operator*(const Affine2& o) const;
  /// The inverse map; a singular one inverts to the identity.
  Affine2 inverse() const;
  bool operator==(const Affine2&) const = default;
  bool nearlyEquals(const Affine2& o, float tolerance) const;
};

/// Where a body stands: a position and a counter-clockwise turn in radians.
struct Pose {
  Vec2 position;
  float angle = 0;
  bool operator==(const Pose&) const = default;
};

/// The pose of a world map: its origin and the turn of its y axis, so that an object mirrored
/// by a half turn about y stands upright (the mirror stays in the shape, not in the body).
Pose poseOf(const Affine2& world);

/// One convex piece of a shape: a polygon (up to 4 corners) or a circle.
struct ShapePart {
  bool circle = false;
  std::array<Vec2, 4> points{}; // polygon corners, or points[0] the circle's centre
  int count = 0;
  float radius = 0;
};

/// The convex pieces of one shape (a capsule has up to three). Degenerate pieces are dropped.
struct ShapeParts {
  std::array<ShapePart, 3> parts{};
  int count = 0;

  void addPolygon(const std::array<Vec2, 4>& corners);
  void addCircle(Vec2 center, float radius);
  /// The box around every piece; a zero box at the origin when there is none.
  Bounds bounds() const;
};

/// A capsule as a segment with a radius (a circle when `a == b`).
struct CapsuleSegment {
  Vec2 a, b;
  float radius = 0;
};

/// The capsule of `size` (local units) along `direction`, centred on `center`, mapped by `m`.
/// It fits in the mapped box: its radius is half the shorter side.
CapsuleSegment capsuleSegment(const Affine2& m, Vec2 center, Vec2 size, CapsuleDirection direction);

/// The corners of the box of `size` centred on `center`, mapped by `m`.
std::array<Vec2, 4> boxCorners(const Affine2& m, Vec2 center, Vec2 size);

/// Adds the pieces of a capsule: a rectangle and two end circles, or one circle.
void addCapsule(ShapeParts& out, const CapsuleSegment& capsule);

} // namespace gf
