/*
 * Trigger callbacks switch a flag, and the per-frame update moves the object only while that flag
 * is set.
 */
#include "game/enemies/slimeGreen.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "game/motion/step_toward.hpp"

namespace {

// Shared by both callbacks so entry and exit apply the same test; without it, another object
// leaving the zone would end the chase.
bool isPlayer(const gf::Collider& other) { return other.object().tag() == "Player"; }

} // namespace

void slimeGreen::describe(gf::Schema<slimeGreen>& s) {
  s.field("player", &slimeGreen::player)
      .field("speed", &slimeGreen::speed)
      .field("isChasing", &slimeGreen::isChasing);
}

void slimeGreen::onUpdate() {
  if (!isChasing) return;
  motion::stepToward(transform(), player->position().xy(), speed * time().deltaTime());
}

void slimeGreen::onTriggerBegin(gf::Collider& other) {
  if (isPlayer(other)) isChasing = true;
}

void slimeGreen::onTriggerEnd(gf::Collider& other) {
  if (isPlayer(other)) isChasing = false;
}

GF_REGISTER_COMPONENT(slimeGreen)
