/*
 * Reduces world transforms to 2D maps and poses, and turns boxes and capsules into convex pieces
 * big enough for Box2D to build. boxCorners and capsuleSegment map local sizes through an Affine2
 * into points, and addCapsule splits a segment into pieces. The pieces collect in a ShapeParts,
 * which drops those that are too thin, so its count may end up lower than the number of adds.
 * bounds covers only what was kept.
 */
#include "engine/physics/shape_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"

namespace gf {
namespace {

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

} // namespace

Affine2 Affine2::of(const Transform& transform) {
  const Affine w = transform.worldMatrix();
  return {w.m[0][0], w.m[0][1], w.m[1][0], w.m[1][1], {w.t.x, w.t.y}};
}

Affine2 Affine2::rigid(Vec2 position, float angleRadians) {
  const float c = std::cos(angleRadians), s = std::sin(angleRadians);
  return {c, -s, s, c, position};
}

// The result applies `o` first, then this map, so the new origin is `o.t` sent through the whole
// of this map.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d, apply(o.t)};
}

Affine2 Affine2::inverse() const {
  const float det = a * d - b * c;
  if (std::abs(det) < 1e-12f) return {};
  const float inv = 1.0f / det;
  Affine2 r{d * inv, -b * inv, -c * inv, a * inv, {}};
  // The inverse must send `t` back to the origin. With scale 2 and t = (4, 0), r.t is (-2, 0).
  // linear() reads only the four coefficients, which are already set.
  r.t = -r.linear(t);
  return r;
}

bool Affine2::nearlyEquals(const Affine2& o, float tolerance) const {
  auto near = [tolerance](float x, float y) { return std::abs(x - y) <= tolerance; };
  return near(a, o.a) && near(b, o.b) && near(c, o.c) && near(d, o.d) && near(t.x, o.t.x) &&
         near(t.y, o.t.y);
}

Pose poseOf(const Affine2& world) {
  const Vec2 up = world.yAxis();
  // A turn by θ takes the y axis to (-sin θ, cos θ), hence the argument order. A mirror in x
  // leaves y at (0, 1) and gives angle 0, where the x axis (-1, 0) would give π. The x axis serves
  // only when y is scaled to nothing.
  if (up.lengthSquared() > 1e-12f) return {world.t, std::atan2(-up.x, up.y)};
  const Vec2 right = world.xAxis();
  return {world.t, right.lengthSquared() > 1e-12f ? std::atan2(right.y, right.x) : 0.0f};
}

void ShapeParts::addPolygon(const std::array<Vec2, 4>& corners) {
  // Box2D welds close corners and rejects flat polygons, so thin pieces are left out.
  for (int i = 0; i < 4; ++i)
    if (Vec2::distance(corners[i], corners[(i + 1) % 4]) < kMinShapeExtent) return;
  // Corners 1 and 3 are the neighbours of corner 0, so this is the area of a parallelogram; abs
  // accepts either winding.
  const float area = std::abs(cross(corners[1] - corners[0], corners[3] - corners[0]));
  const float longest =
      std::max(Vec2::distance(corners[0], corners[1]), Vec2::distance(corners[0], corners[3]));
  // Area over longest side is the thickness. A sheared box with sides of 1 passes the edge test,
  // yet an area of 0.004 drops it here.
  if (area < kMinShapeExtent * longest) return;
  ShapePart& p = parts[count++];
  p = {};
  p.points = corners;
  p.count = 4;
}

void ShapeParts::addCircle(Vec2 center, float radius) {
  if (radius < kMinShapeExtent * 0.5f) return;
  ShapePart& p = parts[count++];
  p = {};
  p.circle = true;
  p.points[0] = center;
  p.count = 1;
  p.radius = radius;
}

Bounds ShapeParts::bounds() const {
  if (count == 0) return {};
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  auto grow = [&](Vec2 p, float r) {
    lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
    hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
  };
  for (int i = 0; i < count; ++i) {
    const ShapePart& part = parts[i];
    if (part.circle)
      grow(part.points[0], part.radius);
    else
      for (int k = 0; k < part.count; ++k)
        grow(part.points[k], 0);
  }
  return Bounds::fromMinMax(lo, hi);
}

// Lengths are measured after mapping. Unscaled, a vertical size (1, 3) gives radius 0.5 and ends 1
// above and below the centre; a vertical (3, 1) gives half = 0, so both ends coincide.
CapsuleSegment capsuleSegment(const Affine2& m, Vec2 center, Vec2 size,
                              CapsuleDirection direction) {
  const bool vertical = direction == CapsuleDirection::Vertical;
  const Vec2 alongLocal = vertical ? Vec2{0, 1} : Vec2{1, 0};
  const Vec2 acrossLocal = vertical ? Vec2{1, 0} : Vec2{0, 1};
  const Vec2 alongMapped = m.linear(alongLocal);
  const float along = std::abs(vertical ? size.y : size.x) * alongMapped.length();
  const float across = std::abs(vertical ? size.x : size.y) * m.linear(acrossLocal).length();
  const float radius = std::min(along, across) * 0.5f;
  const float half = along * 0.5f - radius;
  const Vec2 c = m.apply(center);
  const Vec2 axis = alongMapped.normalized() * half;
  return {c - axis, c + axis, radius};
}

std::array<Vec2, 4> boxCorners(const Affine2& m, Vec2 center, Vec2 size) {
  const Vec2 h = size * 0.5f;
  return {m.apply(center + Vec2{-h.x, -h.y}), m.apply(center + Vec2{h.x, -h.y}),
          m.apply(center + Vec2{h.x, h.y}), m.apply(center + Vec2{-h.x, h.y})};
}

// Can fill all three slots of `out`, so it needs to start empty.
void addCapsule(ShapeParts& out, const CapsuleSegment& capsule) {
  const Vec2 axis = capsule.b - capsule.a;
  const float length = axis.length();
  if (length < kMinShapeExtent) {
    out.addCircle((capsule.a + capsule.b) * 0.5f, capsule.radius);
    return;
  }
  // The axis turned a quarter left, at radius length; the early return above keeps `length` from
  // being zero here.
  const Vec2 side = Vec2{-axis.y, axis.x} / length * capsule.radius;
  out.addPolygon({capsule.a - side, capsule.b - side, capsule.b + side, capsule.a + side});
  out.addCircle(capsule.a, capsule.radius);
  out.addCircle(capsule.b, capsule.radius);
}

} // namespace gf
