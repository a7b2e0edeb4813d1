/*
 * Forwards a component's settings, motion and forces to a Box2D body owned by a physics world, and
 * answers from its own fields or the transform while there is no body. Enabling registers the
 * component with the scene's world and disabling removes it. Setting writes are stored first and
 * then announced to the world by slot, whereas velocities go straight to the body. Teleports write
 * the transform before asking the world to place the body; moves are handed to the world as
 * requests. Degrees are converted to radians at the Box2D boundary.
 */
#include "engine/physics/rigid_body.hpp"

#include <box2d/box2d.h>

#include "engine/core/registry.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/shape_geometry.hpp"

namespace gf {

GF_REGISTER_COMPONENT(RigidBody)

std::span<const std::pair<BodyType, const char*>> enumNames(BodyType) {
  static constexpr std::pair<BodyType, const char*> kNames[] = {{BodyType::Dynamic, "Dynamic"},
                                                                {BodyType::Kinematic, "Kinematic"},
                                                                {BodyType::Static, "Static"}};
  return kNames;
}

void RigidBody::describe(Schema<RigidBody>& s) {
  s.property("bodyType", &RigidBody::bodyType, &RigidBody::setBodyType);
  s.property("mass", &RigidBody::mass, &RigidBody::setMass);
  s.property("gravityScale", &RigidBody::gravityScale, &RigidBody::setGravityScale);
  s.property("linearDamping", &RigidBody::linearDamping, &RigidBody::setLinearDamping);
  s.property("angularDamping", &RigidBody::angularDamping, &RigidBody::setAngularDamping);
  s.property("freezeRotation", &RigidBody::freezeRotation, &RigidBody::setFreezeRotation);
}

void RigidBody::setBodyType(BodyType type) {
  m_settings.type = type;
  settingsWritten();
}

void RigidBody::setMass(float mass) {
  m_settings.mass = mass;
  settingsWritten();
}

void RigidBody::setGravityScale(float scale) {
  m_settings.gravityScale = scale;
  settingsWritten();
}

void RigidBody::setLinearDamping(float damping) {
  m_settings.linearDamping = damping;
  settingsWritten();
}

void RigidBody::setAngularDamping(float damping) {
  m_settings.angularDamping = damping;
  settingsWritten();
}

void RigidBody::setFreezeRotation(bool freeze) {
  m_settings.freezeRotation = freeze;
  settingsWritten();
}

void RigidBody::settingsWritten() {
  // Without a world the new value just stays in m_settings, so setters may run before the
  // component is enabled.
  if (m_world) m_world->settingsWritten(m_slot);
}

void RigidBody::onEnable() { scene().system<PhysicsWorld>().addBody(*this); }

void RigidBody::onDisable() {
  if (m_world) m_world->removeBody(*this);
}

Vec2 RigidBody::velocity() const {
  // Contacts and forces change the body's velocity without touching m_velocity, so the body is
  // asked whenever there is one.
  if (!m_body) return m_velocity;
  const b2Vec2 v = m_body->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody::setVelocity(Vec2 velocity) {
  // The bounded value is stored too, so the field and the body agree; with no world the raw value
  // is kept.
  m_velocity = m_world ? m_world->bounded(velocity, "velocity", object()) : velocity;
  if (m_body) m_body->SetLinearVelocity({m_velocity.x, m_velocity.y});
}

float RigidBody::angularVelocity() const {
  return m_body ? m_body->GetAngularVelocity() * kRadToDeg : m_angularVelocity;
}

void RigidBody::setAngularVelocity(float degreesPerSecond) {
  m_angularVelocity =
      m_world ? m_world->bounded(degreesPerSecond, "angular velocity", object()) : degreesPerSecond;
  if (m_body) m_body->SetAngularVelocity(m_angularVelocity * kDegToRad);
}

Vec2 RigidBody::position() const {
  if (!m_body) return transform().position().xy();
  const b2Vec2 p = m_body->GetPosition();
  return {p.x, p.y};
}

void RigidBody::setPosition(Vec2 position) {
  // The transform's z is carried over, since a 2D move must not change depth.
  transform().setPosition({position.x, position.y, transform().position().z});
  if (m_world) m_world->placeBody(*this);
}

float RigidBody::rotation() const {
  if (m_body) return m_body->GetAngle() * kRadToDeg;
  return poseOf(Affine2::of(transform())).angle * kRadToDeg;
}

void RigidBody::setRotation(float degrees) {
  // Applies just the missing turn, on the left, so a tilt or half turn about y already in the
  // rotation survives: from 30 to 90 degrees it adds 60 about z.
  transform().setRotation(Quat::axisAngle({0, 0, 1}, degrees - rotation()) *
                          transform().rotation());
  if (m_world) m_world->placeBody(*this);
}

void RigidBody::movePosition(Vec2 position) {
  // A static body does not move during a step, so it is placed at once.
  if (!m_world || m_settings.type == BodyType::Static) return setPosition(position);
  m_world->requestMove(*this, position, std::nullopt);
}

void RigidBody::moveRotation(float degrees) {
  if (!m_world || m_settings.type == BodyType::Static) return setRotation(degrees);
  m_world->requestMove(*this, std::nullopt, degrees * kDegToRad);
}

void RigidBody::addForce(Vec2 force) {
  if (!m_body) return;
  const Vec2 f = m_world->bounded(force, "force", object());
  // The final true wakes a sleeping body, which would otherwise ignore the force.
  m_body->ApplyForceToCenter({f.x, f.y}, true);
  m_world->forceApplied();
}

void RigidBody::addImpulse(Vec2 impulse) {
  // Without a body the impulse is dropped, not saved for later.
  if (!m_body) return;
  const Vec2 i = m_world->bounded(impulse, "impulse", object());
  m_body->ApplyLinearImpulseToCenter({i.x, i.y}, true);
}

} // namespace gf
