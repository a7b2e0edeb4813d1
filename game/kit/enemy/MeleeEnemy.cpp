/*
 * Splits an attack in two: the frame update spots the player and triggers the animation, and the
 * clip later calls `DamagePlayer`, which looks again before hurting.
 */
#include "game/kit/enemy/MeleeEnemy.hpp"

#include "engine/physics/physics.hpp"
#include "game/kit/enemy/sight_box.hpp"
#include "game/kit/health/Health.hpp"

void MeleeEnemy::describe(gf::Schema<MeleeEnemy>& s) {
  s.field("attackCooldown", &MeleeEnemy::attackCooldown)
      .field("range", &MeleeEnemy::range)
      .field("damage", &MeleeEnemy::damage)
      .field("colliderDistance", &MeleeEnemy::colliderDistance)
      .field("boxCollider", &MeleeEnemy::boxCollider)
      .field("playerLayer", &MeleeEnemy::playerLayer)
      .field("cooldownTimer", &MeleeEnemy::cooldownTimer);
  s.method("DamagePlayer", &MeleeEnemy::DamagePlayer);
}

void MeleeEnemy::onCreate() {
  anim = getComponent<gf::AnimationController>();
  enemyPatrol = getComponentInParent<EnemyPatrol>();
}

void MeleeEnemy::onUpdate() {
  kit::watchForPlayer(*this, "meleeAttack", [this] { return PlayerInSight(); });
}

void MeleeEnemy::DamagePlayer() {
  // The sight test must come first: it refreshes `playerHealth`, so the hit goes to whoever is in
  // the box now.
  if (PlayerInSight()) playerHealth->TakeDamage(static_cast<float>(damage));
}

bool MeleeEnemy::PlayerInSight() {
  const gf::QueryHit hit = kit::sightBox(*this, *boxCollider, range, colliderDistance, playerLayer);
  // A miss leaves the old `playerHealth` in place, so read it only after a true result.
  if (hit) playerHealth = hit.collider->object().getComponent<Health>();
  return static_cast<bool>(hit);
}

GF_REGISTER_COMPONENT(MeleeEnemy)
