/*
 * Drives a rigid body by rewriting its whole velocity each frame.
 */
#include "game/enemies/monsterScript.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"

void monsterScript::describe(gf::Schema<monsterScript>& s) {
  s.field("moveSpeed", &monsterScript::moveSpeed);
}

void monsterScript::onStart() {
  coll = getComponent<gf::BoxCollider>();
  rb = getComponent<gf::RigidBody>();
}

// A frame of 0.02 s gives 1000 × 0.02 = 20 units per second; the 0 also overwrites any vertical
// velocity.
void monsterScript::onUpdate() { rb->setVelocity({moveSpeed * time().deltaTime(), 0}); }

GF_REGISTER_COMPONENT(monsterScript)
