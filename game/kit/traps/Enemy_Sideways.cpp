/*
 * Moves the object back and forth along x between two edges fixed at creation, and damages a
 * touching "Player". The direction is kept in movingLeft and flips once an edge is reached or
 * passed.
 */
#include "game/kit/traps/Enemy_Sideways.hpp"

#include "engine/core/time.hpp"

#include "engine/physics/collider.hpp"
#include "game/kit/health/Health.hpp"

void Enemy_Sideways::describe(gf::Schema<Enemy_Sideways>& s) {
  s.field("movementDistance", &Enemy_Sideways::movementDistance)
      .field("speed", &Enemy_Sideways::speed)
      .field("damage", &Enemy_Sideways::damage)
      .field("movingLeft", &Enemy_Sideways::movingLeft)
      .field("leftEdge", &Enemy_Sideways::leftEdge)
      .field("rightEdge", &Enemy_Sideways::rightEdge);
}

void Enemy_Sideways::onCreate() {
  // Start x 5 and distance 3 give edges 2 and 8.
  const float x = transform().position().x;
  leftEdge = x - movementDistance;
  rightEdge = x + movementDistance;
}

void Enemy_Sideways::onUpdate() {
  const float x = transform().position().x;
  const float step = speed * time().deltaTime();
  // The frame in which the direction flips does not move.
  if (movingLeft) {
    // Tested before the step, so the edge can be overshot by part of a step: with edge 2, x 2.1
    // and step 0.25 the object lands at 1.85 and turns on the next frame.
    if (x > leftEdge)
      transform().translate({-step, 0, 0});
    else
      movingLeft = false;
  } else {
    if (x < rightEdge)
      transform().translate({step, 0, 0});
    else
      movingLeft = true;
  }
}

void Enemy_Sideways::onTriggerBegin(gf::Collider& other) {
  if (other.object().compareTag("Player")) Health::of(other.object()).TakeDamage(damage);
}

GF_REGISTER_COMPONENT(Enemy_Sideways)
