/*
 * Arms the linked spike by raising its `isActivated` flag when an object tagged "Player" enters
 * the zone; nothing here lowers it.
 */
#include "game/hazards/fallingSpikeTrigger.hpp"

#include "engine/physics/collider.hpp"
#include "game/hazards/fallingSpike.hpp"

void fallingSpikeTrigger::describe(gf::Schema<fallingSpikeTrigger>& s) {
  s.field("fs", &fallingSpikeTrigger::fs);
}

void fallingSpikeTrigger::onTriggerBegin(gf::Collider& other) {
  if (other.object().compareTag("Player")) fs->isActivated = true;
}

GF_REGISTER_COMPONENT(fallingSpikeTrigger)
