/*
 * Turns a trigger contact with a "Player" object into one AddHealth call, then switches the
 * pickup's own object off.
 */
#include "game/kit/health/HealthCollectible.hpp"

#include "engine/physics/collider.hpp"
#include "game/kit/health/Health.hpp"

void HealthCollectible::describe(gf::Schema<HealthCollectible>& s) {
  s.field("healthValue", &HealthCollectible::healthValue);
}

void HealthCollectible::onTriggerBegin(gf::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  Health::of(other.object()).AddHealth(healthValue);
  object().setActive(false);
}

GF_REGISTER_COMPONENT(HealthCollectible)
