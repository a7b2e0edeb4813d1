/*
 * Links a collider to its scene's physics world: enabling registers it, disabling removes it, and
 * setters flag its slot for the next step.
 */
#include "engine/physics/collider.hpp"

#include <atomic>

#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/shape_geometry.hpp"

namespace gf {
namespace {

std::uint64_t nextCreationIndex() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

} // namespace

Collider::Collider() : m_creationIndex(nextCreationIndex()) {}

void Collider::setOffset(Vec2 offset) {
  m_offset = offset;
  shapeWritten();
}

void Collider::setTrigger(bool trigger) {
  m_isTrigger = trigger;
  shapeWritten();
}

// An unregistered collider has nobody to tell; its fields are read when its shape is built.
void Collider::shapeWritten() {
  if (m_world) m_world->shapeWritten(m_slot);
}

void Collider::onEnable() { scene().system<PhysicsWorld>().addCollider(*this); }

void Collider::onDisable() {
  if (m_world) m_world->removeCollider(*this);
}

// Computed from the transform, so it needs no registration.
Bounds Collider::bounds() const {
  ShapeParts parts;
  shapeParts(Affine2::of(transform()), parts);
  return parts.bounds();
}

RigidBody* Collider::attachedRigidbody() const { return PhysicsWorld::bodyFor(object()); }

} // namespace gf
