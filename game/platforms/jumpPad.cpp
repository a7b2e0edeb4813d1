/*
 * Turns a player's contact into a sound and an upward kick, leaving other objects alone.
 */
#include "game/platforms/jumpPad.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigid_body.hpp"

void jumpPad::describe(gf::Schema<jumpPad>& s) {
  s.field("jump", &jumpPad::jump).field("bounce", &jumpPad::bounce);
}

void jumpPad::onCollisionBegin(const gf::Collision& collision) {
  if (!collision.object->compareTag("Player")) return;
  jump->play();
  // An object tagged "Player" is expected to carry a gf::RigidBody, which takes the impulse.
  const gf::Ref<gf::RigidBody> body = collision.object->getComponent<gf::RigidBody>();
  body->addImpulse({0, bounce});
}

GF_REGISTER_COMPONENT(jumpPad)
