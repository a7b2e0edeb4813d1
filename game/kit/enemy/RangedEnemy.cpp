/*
 * Separates sighting from throwing: the frame update watches the sight box and sets the animation
 * trigger, and the clip's event launches a pooled fireball. The throw does not test sight again,
 * so a player who has stepped away is still fired at.
 */
#include "game/kit/enemy/RangedEnemy.hpp"

#include "engine/physics/physics.hpp"
#include "game/kit/core/component_of.hpp"
#include "game/kit/core/pool.hpp"
#include "game/kit/enemy/sight_box.hpp"
#include "game/kit/traps/EnemyProjectile.hpp"

void RangedEnemy::describe(gf::Schema<RangedEnemy>& s) {
  s.field("attackCooldown", &RangedEnemy::attackCooldown)
      .field("range", &RangedEnemy::range)
      .field("damage", &RangedEnemy::damage)
      .field("colliderDistance", &RangedEnemy::colliderDistance)
      .field("boxCollider", &RangedEnemy::boxCollider)
      .field("playerLayer", &RangedEnemy::playerLayer)
      .field("cooldownTimer", &RangedEnemy::cooldownTimer)
      .field("firepoint", &RangedEnemy::firepoint)
      .field("fireballs", &RangedEnemy::fireballs);
  s.method("RangedAttack", &RangedEnemy::RangedAttack);
}

void RangedEnemy::onCreate() {
  anim = getComponent<gf::AnimationController>();
  enemyPatrol = getComponentInParent<EnemyPatrol>();
}

void RangedEnemy::onUpdate() {
  kit::watchForPlayer(*this, "rangedAttack", [this] { return PlayerInSight(); });
}

void RangedEnemy::RangedAttack() {
  // Zeroed at the trigger and again here, so the cooldown runs from the throw: with a 2 s cooldown
  // and a throw 0.5 s into the clip, attacks start at least 2.5 s apart.
  cooldownTimer = 0;
  // An empty pool yields index 0, which `at` turns into an exception instead of a read out of
  // bounds.
  gf::SceneObject& fireball = *fireballs.at(FindFireball());
  fireball.transform().setPosition(firepoint->position());
  kit::componentOf<EnemyProjectile>(fireball).ActivateProjectile();
}

bool RangedEnemy::PlayerInSight() {
  return static_cast<bool>(
      kit::sightBox(*this, *boxCollider, range, colliderDistance, playerLayer));
}

std::size_t RangedEnemy::FindFireball() const { return kit::firstInactive(fireballs); }

GF_REGISTER_COMPONENT(RangedEnemy)
