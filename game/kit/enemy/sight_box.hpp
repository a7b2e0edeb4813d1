#pragma once

#include "engine/animation/animation_controller.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/query.hpp"
#include "game/kit/enemy/EnemyPatrol.hpp"

namespace gf {
class BoxCollider;
class Component;
} // namespace gf

namespace kit {

/// What the kit enemies see: a box of the collider's bounds, `range` times as wide, pushed
/// `range` × `colliderDistance` along the enemy's right direction times its local scale x (so a
/// mirrored enemy looks left), tested where it stands against `mask`.
gf::QueryHit sightBox(const gf::Component& enemy, const gf::BoxCollider& collider, float range,
                      float colliderDistance, gf::LayerMask mask);

/// The frame step both kit enemies share: counts `enemy.cooldownTimer` on; when `inSight()` and
/// the timer has reached `attackCooldown`, zeroes it and sets the attack trigger `trigger`; then
/// lets the enemy's patrol, if any, walk exactly while the player is out of sight.
template <class Enemy, class InSight>
void watchForPlayer(Enemy& enemy, const char* trigger, InSight&& inSight) {
  enemy.cooldownTimer += enemy.time().deltaTime();
  if (inSight() && enemy.cooldownTimer >= enemy.attackCooldown) {
    enemy.cooldownTimer = 0;
    enemy.anim->setTrigger(trigger);
  }
  if (enemy.enemyPatrol) enemy.enemyPatrol->setEnabled(!inSight());
}

} // namespace kit
