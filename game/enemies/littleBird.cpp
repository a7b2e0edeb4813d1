/*
 * Looks up its references once at start; each frame then turns the bird, steps it toward the
 * player and checks the sword's hit flag, with the turning and knock-back left to shared flight
 * helpers.
 */
#include "game/enemies/littleBird.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/enemies/flight.hpp"
#include "game/motion/step_toward.hpp"
#include "game/player/meleeAttack.hpp"

void littleBird::describe(gf::Schema<littleBird>& s) {
  s.field("speed", &littleBird::speed).field("knockBackForce", &littleBird::knockBackForce);
}

void littleBird::onStart() {
  player = flight::findPlayer(engine());
  if (player) ma = player->object().getComponent<meleeAttack>();
  rb = getComponent<gf::RigidBody>();
}

void littleBird::onUpdate() {
  // Read once, so the turn, the step and the knock-back share one player position within a frame.
  const gf::Vec3 target = player->position();
  flight::face(transform(), target.x, flight::Facing::AwayWhenRight);
  motion::stepToward(transform(), target.xy(), speed * time().deltaTime());
  if (ma->hit) flight::knockBack(*this, *rb, target, knockBackForce, *ma);
}

GF_REGISTER_COMPONENT(littleBird)
