/*
 * Trigger callbacks drive the bubble's animation as the character comes and goes, while a separate
 * check in every frame watches the key count and hides the reminder.
 */
#include "game/dialogue/exclamation.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/physics/collider.hpp"
#include "game/level/keyScript.hpp"

void exclamation::describe(gf::Schema<exclamation>& s) {
  s.field("entered", &exclamation::entered)
      .field("animator", &exclamation::animator)
      .field("ks", &exclamation::ks)
      .field("exitExclamation", &exclamation::exitExclamation);
}

void exclamation::onUpdate() {
  // Both references may be unset, and then nothing is hidden. The reminder is not shown again from
  // here.
  if (ks && exitExclamation && ks->keys == 1) exitExclamation->setActive(false);
}

void exclamation::onTriggerBegin(gf::Collider& other) {
  // Other objects crossing the zone leave the bubble alone.
  if (!other.object().compareTag("Player")) return;
  entered = true;
  animator->setTrigger("newPop");
}

void exclamation::onTriggerEnd(gf::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  // Leaving sets it to true as well.
  entered = true;
  animator->setTrigger("newGo");
}

GF_REGISTER_COMPONENT(exclamation)
