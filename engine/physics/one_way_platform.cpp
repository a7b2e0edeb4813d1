/*
 * Works out which way a platform's solid side faces and decides from a contact normal whether the
 * contact holds. Enabling or disabling it updates the records of its object's colliders in the
 * physics world.
 */
#include "engine/physics/one_way_platform.hpp"

#include <cmath>

#include "engine/core/registry.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"

namespace gf {

GF_REGISTER_COMPONENT(OneWayPlatform)

namespace {

// Contacts right on the arc's edge (a side touch of a 180-degree arc) hold.
constexpr float kArcTolerance = 1e-4f;

} // namespace

void OneWayPlatform::describe(Schema<OneWayPlatform>& s) {
  s.field("rotationalOffset", &OneWayPlatform::rotationalOffset);
  s.field("surfaceArc", &OneWayPlatform::surfaceArc);
}

void OneWayPlatform::onEnable() { scene().system<PhysicsWorld>().oneWayChanged(object(), nullptr); }

void OneWayPlatform::onDisable() {
  // Passes itself as the leaving platform so that it is not picked again.
  if (auto* world = scene().findSystem<PhysicsWorld>()) world->oneWayChanged(object(), this);
}

Vec2 OneWayPlatform::surfaceNormal() const {
  const Vec2 up = transform().up().xy().normalized();
  const float a = rotationalOffset * kDegToRad;
  const float c = std::cos(a), s = std::sin(a);
  return {up.x * c - up.y * s, up.x * s + up.y * c};
}

bool OneWayPlatform::admits(Vec2 normal) const {
  if (surfaceArc >= 360) return true;
  // An arc of 180 gives cos 90° = 0, so a side touch with dot product 0 still holds; a negative
  // arc counts as 0.
  const float halfArc = std::max(surfaceArc, 0.0f) * 0.5f * kDegToRad;
  return Vec2::dot(normal.normalized(), surfaceNormal()) >= std::cos(halfArc) - kArcTolerance;
}

} // namespace gf
