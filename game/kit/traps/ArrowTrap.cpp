/*
 * Counts time and, whenever the cooldown is reached, moves a pooled arrow to the fire point and
 * launches it through its EnemyProjectile.
 */
#include "game/kit/traps/ArrowTrap.hpp"

#include "engine/core/time.hpp"
#include "game/kit/core/component_of.hpp"
#include "game/kit/core/pool.hpp"
#include "game/kit/traps/EnemyProjectile.hpp"

void ArrowTrap::describe(gf::Schema<ArrowTrap>& s) {
  s.field("attackCooldown", &ArrowTrap::attackCooldown)
      .field("firePoint", &ArrowTrap::firePoint)
      .field("arrows", &ArrowTrap::arrows)
      .field("cooldownTimer", &ArrowTrap::cooldownTimer);
}

void ArrowTrap::onUpdate() {
  cooldownTimer += time().deltaTime();
  if (cooldownTimer >= attackCooldown) Attack();
}

void ArrowTrap::Attack() {
  // Any overshoot is dropped: with a cooldown of 1 reached at 1.25, the next arrow still waits a
  // full second.
  cooldownTimer = 0;
  gf::SceneObject& arrow = *arrows.at(FindArrow());
  arrow.transform().setPosition(firePoint->position());
  kit::componentOf<EnemyProjectile>(arrow).ActivateProjectile();
}

std::size_t ArrowTrap::FindArrow() const { return kit::firstInactive(arrows); }

GF_REGISTER_COMPONENT(ArrowTrap)
