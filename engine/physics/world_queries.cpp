// The queries of PhysicsWorld: rays, shape casts and overlaps.
#include <algorithm>
#include <array>
#include <optional>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_settings.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/world_bound.hpp"

namespace gf {
namespace {

// Shapes closer than this touch.
constexpr float kTouch = 1e-4f;
constexpr int kMaxSweepIterations = 32;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

/// A query shape as a Box2D distance proxy placed in the world.
struct QueryProxy {
  // b2Vec2 leaves itself uninitialised, so every used vertex is set below.
  std::array<b2Vec2, 4> vertices;
  int count = 0;
  float radius = 0;
  b2Transform xf;

  explicit QueryProxy(const QueryShape& shape) {
    xf.Set(toB2(shape.center), shape.angle * kDegToRad);
    switch (shape.kind) {
    case QueryShape::Kind::Circle:
      vertices[0].SetZero();
      count = 1;
      radius = std::max(shape.radius, 0.0f);
      break;
    case QueryShape::Kind::Box: {
      const float hx = std::max(shape.size.x, kMinShapeExtent) * 0.5f;
      const float hy = std::max(shape.size.y, kMinShapeExtent) * 0.5f;
      vertices = {b2Vec2{-hx, -hy}, b2Vec2{hx, -hy}, b2Vec2{hx, hy}, b2Vec2{-hx, hy}};
      count = 4;
      break;
    }
    case QueryShape::Kind::Capsule: {
      const CapsuleSegment c = capsuleSegment({}, {}, shape.size, shape.direction);
      vertices[0] = toB2(c.a);
      vertices[1] = toB2(c.b);
      count = (c.a == c.b) ? 1 : 2;
      radius = c.radius;
      break;
    }
    }
  }

  b2DistanceProxy proxy() const {
    b2DistanceProxy p;
    p.Set(vertices.data(), count, radius);
    return p;
  }

  /// The box covering the shape from where it stands to `travel` away.
  b2AABB sweptBox(b2Vec2 travel) const {
    b2AABB box;
    box.lowerBound = box.upperBound = b2Mul(xf, vertices[0]);
    for (int i = 0; i < count; ++i) {
      const b2Vec2 p = b2Mul(xf, vertices[i]);
      for (const b2Vec2 q : {p, p + travel}) {
        box.lowerBound = b2Min(box.lowerBound, q);
        box.upperBound = b2Max(box.upperBound, q);
      }
    }
    const b2Vec2 margin(radius + kTouch, radius + kTouch);
    box.lowerBound -= margin;
    box.upperBound += margin;
    return box;
  }
};

/// The fixture's exact shape (Box2D's polygon skin left out) as a distance proxy.
b2DistanceProxy proxyOf(const b2Fixture& fixture) {
  b2DistanceProxy p;
  const b2Shape* shape = fixture.GetShape();
  if (shape->GetType() == b2Shape::e_circle) {
    const auto* circle = static_cast<const b2CircleShape*>(shape);
    p.Set(&circle->m_p, 1, circle->m_radius);
  } else {
    const auto* polygon = static_cast<const b2PolygonShape*>(shape);
    p.Set(polygon->m_vertices, polygon->m_count, 0.0f);
  }
  return p;
}

/// The gap between two shapes, the nearest point of `a`'s surface, and the unit direction from
/// `a` toward `b` (kept from `normal` when the shapes' cores meet).
struct Gap {
  float distance;
  Vec2 point;
  Vec2 normal;
};

Gap gapBetween(const b2DistanceProxy& a, const b2Transform& xfA, const b2DistanceProxy& b,
               const b2Transform& xfB, b2SimplexCache& cache, Vec2 normal = {}) {
  b2DistanceInput input;
  input.proxyA = a;
  input.proxyB = b;
  input.transformA = xfA;
  input.transformB = xfB;
  input.useRadii = false; // the radii are applied below, to keep the surface point
  b2DistanceOutput out;
  b2Distance(&out, &cache, &input);
  if (out.distance > 1e-6f) normal = (fromB2(out.pointB) - fromB2(out.pointA)) / out.distance;
  const float gap = std::max(out.distance - a.m_radius - b.m_radius, 0.0f);
  return {gap, fromB2(out.pointA) + normal * a.m_radius, normal};
}

struct SweepHit {
  float travel;
  Vec2 point;
  Vec2 normal;
};

/// Conservative advancement of `cast` along `dir` (unit) against `target`: for two convex
/// shapes moving apart in a straight line the gap shrinks no faster than its closing speed, so
/// stepping by gap / closing speed never passes the first touch. b2ShapeCast stops a polygon
/// skin short and calls shapes within it overlapping, which the ground tests cannot use.
std::optional<SweepHit> sweep(const b2DistanceProxy& target, const b2Transform& xfTarget,
                              const b2DistanceProxy& cast, b2Transform xfCast, b2Vec2 dir,
                              float maxTravel) {
  const b2Vec2 start = xfCast.p;
  float travel = 0;
  Vec2 normal = -fromB2(dir);
  b2SimplexCache cache;
  cache.count = 0;
  for (int i = 0; i < kMaxSweepIterations; ++i) {
    xfCast.p = start + travel * dir;
    const Gap gap = gapBetween(target, xfTarget, cast, xfCast, cache, normal);
    normal = gap.normal;
    if (gap.distance <= kTouch) return SweepHit{travel, gap.point, normal};
    const float closing = -Vec2::dot(fromB2(dir), normal);
    if (closing <= 1e-6f) return std::nullopt;
    travel += gap.distance / closing;
    if (travel > maxTravel) return std::nullopt;
  }
  return std::nullopt;
}

class FixtureCollector final : public b2QueryCallback {
public:
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
  std::vector<b2Fixture*> found;
};

/// One hit per collider (its nearest), ordered by distance, then by creation.
std::vector<QueryHit> ordered(std::vector<QueryHit> hits) {
  auto byCollider = [](const QueryHit& x, const QueryHit& y) {
    if (x.collider != y.collider) return x.collider->creationIndex() < y.collider->creationIndex();
    return x.distance < y.distance;
  };
  std::sort(hits.begin(), hits.end(), byCollider);
  hits.erase(
      std::unique(hits.begin(), hits.end(),
                  [](const QueryHit& x, const QueryHit& y) { return x.collider == y.collider; }),
      hits.end());
  std::stable_sort(hits.begin(), hits.end(),
                   [](const QueryHit& x, const QueryHit& y) { return x.distance < y.distance; });
  return hits;
}

QueryHit first(const std::vector<QueryHit>& hits) {
  if (hits.empty()) return {};
  return hits.front();
}

} // namespace

bool PhysicsWorld::accepts(const b2Fixture* fixture, LayerMask mask) const {
  const ColliderRecord& record = recordOf(fixture);
  return record.collider && mask.contains(record.layer) &&
         (m_settings->queriesHitTriggers || !fixture->IsSensor());
}

std::vector<QueryHit> PhysicsWorld::pointHits(Vec2 point, LayerMask mask) {
  if (!withinWorld(point)) return {};
  flush();
  FixtureCollector near;
  b2AABB box;
  box.lowerBound = toB2(point) - b2Vec2(kTouch, kTouch);
  box.upperBound = toB2(point) + b2Vec2(kTouch, kTouch);
  m_world->QueryAABB(&near, box);
  std::vector<QueryHit> hits;
  for (const b2Fixture* f : near.found)
    if (accepts(f, mask) && f->TestPoint(toB2(point)))
      hits.push_back({recordOf(f).collider, point, {}, 0, 0});
  return ordered(std::move(hits));
}

std::vector<QueryHit> PhysicsWorld::rayHits(Vec2 origin, Vec2 direction, float distance,
                                            LayerMask mask, bool firstOnly) {
  const Vec2 dir = direction.normalized();
  if (!withinWorld(origin) || !withinWorld(dir) || std::isnan(distance)) return {};
  const float reach = std::min(distance, kMaxDistance);
  // A ray too short to leave its start point at this coordinate's precision is a point test
  // (Box2D asserts on a ray of no length).
  if (dir == Vec2{} || distance <= 0 || origin + dir * reach == origin)
    return pointHits(origin, mask);

  // 1. Colliders around the start point: Box2D's rays skip them.
  std::vector<QueryHit> hits = pointHits(origin, mask);
  for (QueryHit& h : hits)
    h.normal = -dir;

  // 2. Colliders along the ray, in the order Box2D reports them.
  class Ray final : public b2RayCastCallback {
  public:
    Ray(PhysicsWorld& w, LayerMask m, bool f, float r, std::vector<QueryHit>& h)
        : world(w), mask(m), firstOnly(f), reach(r), hits(h) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
      if (!world.accepts(fixture, mask)) return -1;
      hits.push_back({world.recordOf(fixture).collider, fromB2(point), fromB2(normal),
                      fraction * reach, fraction});
      return firstOnly ? fraction : 1;
    }
    PhysicsWorld& world;
    LayerMask mask;
    bool firstOnly;
    float reach;
    std::vector<QueryHit>& hits;
  } ray(*this, mask, firstOnly, reach, hits);
  m_world->RayCast(&ray, toB2(origin), toB2(origin + dir * reach));
  return ordered(std::move(hits));
}

std::vector<QueryHit> PhysicsWorld::shapeHits(const QueryShape& shape, Vec2 direction,
                                              float distance, LayerMask mask) {
  const Vec2 dir = direction.normalized();
  if (!withinWorld(shape.center) || !withinWorld(shape.size) || !withinWorld(shape.radius) ||
      !withinWorld(shape.angle) || !withinWorld(dir) || std::isnan(distance))
    return {};
  flush();
  const bool inPlace = dir == Vec2{} || distance <= 0;
  const float reach = inPlace ? 0.0f : std::min(distance, kMaxDistance);
  const QueryProxy cast(shape);
  const b2DistanceProxy castProxy = cast.proxy();

  FixtureCollector near;
  m_world->QueryAABB(&near, cast.sweptBox(toB2(dir * reach)));
  std::vector<QueryHit> hits;
  for (const b2Fixture* f : near.found) {
    if (!accepts(f, mask)) continue;
    Collider* collider = recordOf(f).collider;
    const b2DistanceProxy target = proxyOf(*f);
    const b2Transform& xf = f->GetBody()->GetTransform();
    b2SimplexCache cache;
    cache.count = 0;
    if (gapBetween(target, xf, castProxy, cast.xf, cache).distance <= kTouch) {
      hits.push_back({collider, shape.center, -dir, 0, 0});
      continue;
    }
    if (inPlace) continue;
    if (const auto hit = sweep(target, xf, castProxy, cast.xf, toB2(dir), reach))
      hits.push_back({collider, hit->point, hit->normal, hit->travel, hit->travel / reach});
  }
  return ordered(std::move(hits));
}

QueryHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  return first(rayHits(origin, direction, distance, mask, true));
}

std::vector<QueryHit> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                               LayerMask mask) {
  return rayHits(origin, direction, distance, mask, false);
}

QueryHit PhysicsWorld::cast(const QueryShape& shape, Vec2 direction, float distance,
                            LayerMask mask) {
  return first(shapeHits(shape, direction, distance, mask));
}

std::vector<QueryHit> PhysicsWorld::castAll(const QueryShape& shape, Vec2 direction, float distance,
                                            LayerMask mask) {
  return shapeHits(shape, direction, distance, mask);
}

QueryHit PhysicsWorld::overlap(const QueryShape& shape, LayerMask mask) {
  return first(shapeHits(shape, {}, 0, mask));
}

std::vector<QueryHit> PhysicsWorld::overlapAll(const QueryShape& shape, LayerMask mask) {
  return shapeHits(shape, {}, 0, mask);
}

QueryHit PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask) {
  return first(pointHits(point, mask));
}

std::vector<QueryHit> PhysicsWorld::overlapPointAll(Vec2 point, LayerMask mask) {
  return pointHits(point, mask);
}

Collider* PhysicsWorld::colliderAt(Vec2 point, LayerMask mask) {
  return overlapPoint(point, mask).collider;
}

} // namespace gf
