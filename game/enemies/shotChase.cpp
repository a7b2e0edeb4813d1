/*
 * Turns trigger entry and exit into a flag on another component, keeping no state of its own and
 * doing no work per frame.
 */
#include "game/enemies/shotChase.hpp"

#include "engine/physics/collider.hpp"
#include "game/enemies/floatingShooter.hpp"

void shotChase::describe(gf::Schema<shotChase>& s) { s.field("ft", &shotChase::ft); }

void shotChase::onTriggerBegin(gf::Collider& other) {
  if (other.object().compareTag("Player")) ft->chase = true;
}

void shotChase::onTriggerEnd(gf::Collider& other) {
  if (other.object().compareTag("Player")) ft->chase = false;
}

GF_REGISTER_COMPONENT(shotChase)
