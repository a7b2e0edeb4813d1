/*
 * Drives the enemy between walking and pausing: it steps until it is past the edge ahead, then the
 * idle timer runs until `movingLeft` flips. The first step the other way zeroes the timer for the
 * next pause.
 */
#include "game/kit/enemy/EnemyPatrol.hpp"

#include "engine/core/time.hpp"

#include <cmath>

#include "engine/animation/animation_controller.hpp"

void EnemyPatrol::describe(gf::Schema<EnemyPatrol>& s) {
  s.field("leftEdge", &EnemyPatrol::leftEdge)
      .field("rightEdge", &EnemyPatrol::rightEdge)
      .field("enemy", &EnemyPatrol::enemy)
      .field("speed", &EnemyPatrol::speed)
      .field("movingLeft", &EnemyPatrol::movingLeft)
      .field("idleDuration", &EnemyPatrol::idleDuration)
      .field("idleTimer", &EnemyPatrol::idleTimer)
      .field("anim", &EnemyPatrol::anim);
}

void EnemyPatrol::onCreate() { initScale = enemy->localScale(); }

void EnemyPatrol::onDisable() { anim->setBool("moving", false); }

void EnemyPatrol::onUpdate() {
  const float x = enemy->position().x;
  if (movingLeft) {
    // Only the edge ahead is tested, so an enemy that has overshot the other edge can still walk
    // back in.
    if (x >= leftEdge->position().x)
      MoveInDirection(-1);
    else
      DirectionChange();
  } else {
    if (x <= rightEdge->position().x)
      MoveInDirection(1);
    else
      DirectionChange();
  }
}

void EnemyPatrol::MoveInDirection(int _direction) {
  idleTimer = 0;
  anim->setBool("moving", true);
  const float d = static_cast<float>(_direction);
  // Built from the absolute starting scale, so the facing never compounds: a start of -2 gives 2
  // going right and -2 going left.
  enemy->setLocalScale({std::abs(initScale.x) * d, initScale.y, initScale.z});
  enemy->translate({speed * d * time().deltaTime(), 0, 0});
}

void EnemyPatrol::DirectionChange() {
  anim->setBool("moving", false);
  idleTimer += time().deltaTime();
  if (idleTimer > idleDuration) movingLeft = !movingLeft;
}

GF_REGISTER_COMPONENT(EnemyPatrol)
