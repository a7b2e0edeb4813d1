/*
 * Starts the linked stone by setting its `isMovingToEnd` when an object tagged "Player" enters;
 * leaving the zone changes nothing.
 */
#include "game/hazards/stoneTrigger.hpp"

#include "engine/physics/collider.hpp"
#include "game/hazards/crushingStone.hpp"

void stoneTrigger::describe(gf::Schema<stoneTrigger>& s) { s.field("cs", &stoneTrigger::cs); }

void stoneTrigger::onTriggerBegin(gf::Collider& other) {
  if (other.object().compareTag("Player")) cs->isMovingToEnd = true;
}

GF_REGISTER_COMPONENT(stoneTrigger)
