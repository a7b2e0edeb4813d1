/*
 * Moves a box by a displacement that ray casts have first cut down to what the surroundings allow.
 * `Move` refreshes the ray origins, clears the contact flags, then lets the horizontal and
 * vertical passes edit the same `velocity` in turn before applying it. Slope state passes between
 * them in `collisions`, which also tells callers what was touched. The JSON code at the end reads
 * and writes that state as a component field.
 */
#include "game/controllers/Controller2D.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/physics.hpp"

namespace {

constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;

// Zero counts as positive, so the result is a usable direction for it too.
float sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

/// Degrees between `a` and `b`; 0 when either is (nearly) zero.
float angle(gf::Vec2 a, gf::Vec2 b) {
  const float lengths = std::sqrt(a.lengthSquared() * b.lengthSquared());
  if (lengths < 1e-15f) return 0;
  // Rounding can push the quotient just past 1, where `acos` gives NaN. Against straight up, a
  // floor normal (0, 1) gives 0 and a wall normal (1, 0) gives 90.
  return std::acos(std::clamp(gf::Vec2::dot(a, b) / lengths, -1.0f, 1.0f)) * kRad2Deg;
}

} // namespace

void Controller2D::CollisionInfo::Reset() {
  above = below = left = right = climbingSlope = false;
  // Saved before it is cleared: `HorizontalCollisions` compares it with the new angle to tell a
  // new slope from the one climbed in the last move.
  slopeAngleOld = slopeAngle;
  slopeAngle = 0;
}

void Controller2D::describe(gf::Schema<Controller2D>& s) {
  s.field("collisionMask", &Controller2D::collisionMask)
      .field("horizontalRayCount", &Controller2D::horizontalRayCount)
      .field("verticalRayCount", &Controller2D::verticalRayCount)
      .field("collisions", &Controller2D::collisions);
}

void Controller2D::onStart() {
  // Must come before the spacing is computed, which reads the collider's bounds.
  collider = getComponent<gf::BoxCollider>();
  CalculateRaySpacing();
}

void Controller2D::Move(gf::Vec3 velocity) {
  UpdateRaycastOrigins();
  collisions.Reset();
  if (velocity.x != 0) HorizontalCollisions(velocity);
  // The horizontal step may have set a vertical displacement (a climb).
  if (velocity.y != 0) VerticalCollisions(velocity);
  transform().translate(transform().rotation().rotate(velocity));
}

void Controller2D::HorizontalCollisions(gf::Vec3& velocity) {
  const float directionX = sign(velocity.x);
  // The origins lie `skinWidth` inside the box, so the ray needs that much more to cover the whole
  // step.
  float rayLength = std::abs(velocity.x) + skinWidth;
  gf::PhysicsWorld& world = gf::Physics::world(*this);

  for (int i = 0; i < horizontalRayCount; ++i) {
    gf::Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    origin += gf::Vec2{0, horizontalRaySpacing * i};
    const gf::QueryHit hit = world.raycast(origin, {directionX, 0}, rayLength, collisionMask);
    if (!hit) continue;

    const float slopeAngle = angle(hit.normal, {0, 1});
    // Only the lowest ray can start a climb, since it meets the foot of a slope first.
    if (i == 0 && slopeAngle <= maxClimbAngle) {
      // On a new slope the box first reaches the slope's foot, then climbs with the rest.
      float distanceToSlopeStart = 0;
      if (slopeAngle != collisions.slopeAngleOld) {
        distanceToSlopeStart = hit.distance - skinWidth;
        velocity.x -= distanceToSlopeStart * directionX;
      }
      // For a step of 0.5 with the foot of a new 30-degree slope 0.2 away, 0.3 is left to climb: y
      // becomes 0.15 and x 0.26, and the 0.2 added back makes x 0.46.
      ClimbSlope(velocity, slopeAngle);
      velocity.x += distanceToSlopeStart * directionX;
    }

    // During a climb, hits on walkable slopes are ignored and steeper ones still block; without a
    // climb, any hit limits the step.
    if (!collisions.climbingSlope || slopeAngle > maxClimbAngle) {
      velocity.x = (hit.distance - skinWidth) * directionX;
      rayLength = hit.distance; // later rays only find nearer obstacles
      // Stopped short on a slope, the box stays on the slope line.
      if (collisions.climbingSlope)
        velocity.y = std::tan(collisions.slopeAngle * kDeg2Rad) * std::abs(velocity.x);
      collisions.left = directionX == -1;
      collisions.right = directionX == 1;
    }
  }
}

void Controller2D::VerticalCollisions(gf::Vec3& velocity) {
  const float directionY = sign(velocity.y);
  float rayLength = std::abs(velocity.y) + skinWidth;
  gf::PhysicsWorld& world = gf::Physics::world(*this);

  for (int i = 0; i < verticalRayCount; ++i) {
    // Cast from where the box will be after its horizontal move.
    gf::Vec2 origin = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
    origin += gf::Vec2{verticalRaySpacing * i + velocity.x, 0};
    const gf::QueryHit hit = world.raycast(origin, {0, directionY}, rayLength, collisionMask);
    if (!hit) continue;

    // A hit nearer than `skinWidth` makes the difference negative, which moves the box back out of
    // the surface.
    velocity.y = (hit.distance - skinWidth) * directionY;
    rayLength = hit.distance;
    // Something above cuts the climb short along the slope.
    if (collisions.climbingSlope)
      velocity.x = velocity.y / std::tan(collisions.slopeAngle * kDeg2Rad) * sign(velocity.x);
    collisions.below = directionY == -1;
    collisions.above = directionY == 1;
  }
}

// Treats the horizontal step as distance along the slope, so 2 units at 30 degrees become 1 up and
// about 1.73 across.
void Controller2D::ClimbSlope(gf::Vec3& velocity, float slopeAngle) {
  const float moveDistance = std::abs(velocity.x);
  const float climbVelocityY = std::sin(slopeAngle * kDeg2Rad) * moveDistance;
  // Moving up faster than the slope (a jump) leaves the displacement alone.
  if (velocity.y > climbVelocityY) return;
  velocity.y = climbVelocityY;
  velocity.x = std::cos(slopeAngle * kDeg2Rad) * moveDistance * sign(velocity.x);
  // Set here because the climb's upward displacement makes the vertical rays point up, where they
  // cannot find the ground.
  collisions.below = true;
  collisions.climbingSlope = true;
  collisions.slopeAngle = slopeAngle;
}

void Controller2D::UpdateRaycastOrigins() {
  const gf::Bounds bounds = collider->bounds();
  // Starting inside the box keeps a surface it already touches ahead of the rays.
  const gf::Vec2 min = bounds.min() + gf::Vec2{skinWidth, skinWidth};
  const gf::Vec2 max = bounds.max() - gf::Vec2{skinWidth, skinWidth};
  raycastOrigins.bottomLeft = min;
  raycastOrigins.bottomRight = {max.x, min.y};
  raycastOrigins.topLeft = {min.x, max.y};
  raycastOrigins.topRight = max;
}

void Controller2D::CalculateRaySpacing() {
  const gf::Vec2 size = collider->bounds().size - gf::Vec2{2 * skinWidth, 2 * skinWidth};
  // At least two rays keep the divisors below from being zero and put one at each end. An inner
  // height of 1.2 with 4 rays gives a spacing of 0.4.
  horizontalRayCount = std::max(horizontalRayCount, 2);
  verticalRayCount = std::max(verticalRayCount, 2);
  horizontalRaySpacing = size.y / static_cast<float>(horizontalRayCount - 1);
  verticalRaySpacing = size.x / static_cast<float>(verticalRayCount - 1);
}

namespace gf {
namespace {

using Info = Controller2D::CollisionInfo;

// Each key once, for reading and writing.
constexpr std::pair<const char*, bool Info::*> kFlags[] = {{"above", &Info::above},
                                                           {"below", &Info::below},
                                                           {"left", &Info::left},
                                                           {"right", &Info::right},
                                                           {"climbingSlope", &Info::climbingSlope}};
// A separate table, as these members have another type than the flags.
constexpr std::pair<const char*, float Info::*> kAngles[] = {
    {"slopeAngle", &Info::slopeAngle}, {"slopeAngleOld", &Info::slopeAngleOld}};

/// Reads `value` into the member of `v` named `key`; false when there is none.
template <class V, std::size_t N>
bool readMember(const std::pair<const char*, V Info::*> (&members)[N], const std::string& key,
                const json& value, Info& v, LoadContext& ctx) {
  for (const auto& [name, member] : members) {
    if (key != name) continue;
    FieldTraits<V>::read(value, v.*member, ctx);
    return true;
  }
  // Lets the caller try the other table before it rejects the key.
  return false;
}

} // namespace

// Keys that are absent leave their members unchanged. After an error, members read earlier keep
// their new values.
void FieldTraits<Info>::read(const json& j, Info& v, LoadContext& ctx) {
  if (!j.is_object()) throw FieldError("expected an object of collision flags");
  for (const auto& [key, value] : j.items()) {
    try {
      if (!readMember(kFlags, key, value, v, ctx) && !readMember(kAngles, key, value, v, ctx))
        throw FieldError("unknown key");
    } catch (const FieldError& e) {
      // Puts the key in front of the message, as in "foo: unknown key", so the error shows where
      // it arose.
      throw FieldError(key + ": " + e.what());
    }
  }
}

// Uses the same tables as `read`, so each key written is one that it accepts.
json FieldTraits<Info>::write(const Info& v, DumpContext&) {
  json out = json::object();
  for (const auto& [name, member] : kFlags)
    out[name] = v.*member;
  for (const auto& [name, member] : kAngles)
    out[name] = v.*member;
  return out;
}

} // namespace gf

GF_REGISTER_COMPONENT(Controller2D)
