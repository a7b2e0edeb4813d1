#include "game/camera/chaseControl.hpp"

#include "engine/physics/collider.hpp"
#include "game/enemies/flyingEnemy.hpp"

void chaseControl::describe(gf::Schema<chaseControl>& s) {
  s.field("enemyArray", &chaseControl::enemyArray);
}

void chaseControl::onTriggerBegin(gf::Collider& other) { steer(other, true); }

void chaseControl::onTriggerEnd(gf::Collider& other) { steer(other, false); }

// Birds die and go while the zone lives on; the flag of a gone bird no longer matters, and the
// birds after it in the list must still be steered.
void chaseControl::steer(const gf::Collider& other, bool chase) {
  if (!other.object().compareTag("Player")) return;
  for (const gf::Ref<flyingEnemy>& bird : enemyArray)
    if (flyingEnemy* b = bird.get()) b->chase = chase;
}

GF_REGISTER_COMPONENT(chaseControl)
