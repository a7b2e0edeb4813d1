/*
 * Plays a sound on each contact, records whether it was an entry or an exit, and leaves the choice
 * of firing the authored calls to `fire`. Entry and exit pass their own `spent` flag, so using up
 * one leaves the other available.
 */
#include "game/camera/TriggerZone.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"

void TriggerZone::describe(gf::Schema<TriggerZone>& s) {
  s.field("oneShot", &TriggerZone::oneShot)
      .field("collisionTag", &TriggerZone::collisionTag)
      .field("onTriggerEnter", &TriggerZone::onTriggerEnter)
      .field("onTriggerExit", &TriggerZone::onTriggerExit)
      .field("entered", &TriggerZone::entered)
      .field("enter", &TriggerZone::enter)
      .field("exit", &TriggerZone::exit);
}

// A missing sound stops the rest of the step, events included, as any missing reference does.
void TriggerZone::onTriggerBegin(gf::Collider& other) {
  enter->play();
  entered = true;
  fire(other, onTriggerEnter, alreadyEntered);
}

void TriggerZone::onTriggerEnd(gf::Collider& other) {
  exit->play();
  entered = false;
  fire(other, onTriggerExit, alreadyExited);
}

void TriggerZone::fire(const gf::Collider& other, const std::vector<gf::BoundCall>& calls,
                       bool& spent) {
  if (spent) return;
  // Tested before `spent` is set, so an object with the wrong tag does not use up the single shot.
  if (!collisionTag.empty() && !other.object().compareTag(collisionTag)) return;
  gf::invokeAll(calls);
  if (oneShot) spent = true;
}

GF_REGISTER_COMPONENT(TriggerZone)
