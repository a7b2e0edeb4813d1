/*
 * Flies a pooled shot from ActivateProjectile until contact or timeout. The hit flag links the
 * steps: a contact sets it, which halts onUpdate, and the next launch clears it.
 */
#include "game/kit/traps/EnemyProjectile.hpp"

#include "engine/core/time.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/physics/physics.hpp"

void EnemyProjectile::describe(gf::Schema<EnemyProjectile>& s) {
  s.field("damage", &EnemyProjectile::damage)
      .field("speed", &EnemyProjectile::speed)
      .field("resetTime", &EnemyProjectile::resetTime)
      .field("lifetime", &EnemyProjectile::lifetime)
      .field("hit", &EnemyProjectile::hit);
  s.method("ActivateProjectile", &EnemyProjectile::ActivateProjectile)
      .method("Deactivate", &EnemyProjectile::Deactivate);
}

void EnemyProjectile::onCreate() {
  anim = getComponent<gf::AnimationController>();
  coll = getComponent<gf::BoxCollider>();
}

void EnemyProjectile::ActivateProjectile() {
  hit = false;
  lifetime = 0;
  object().setActive(true);
  // A contact switches the collider off, so without this a reused shot would hit nothing.
  coll->setEnabled(true);
}

void EnemyProjectile::onUpdate() {
  // Halts lifetime as well, so resetTime cannot cut short an explosion.
  if (hit) return;
  const float step = speed * time().deltaTime();
  transform().translate(transform().rotation().rotate({step, 0, 0}));
  lifetime += time().deltaTime();
  if (lifetime > resetTime) object().setActive(false);
}

void EnemyProjectile::onTriggerBegin(gf::Collider& other) {
  hit = true;
  // This override replaces the base handler, so the player is hurt only through this call.
  EnemyDamage::onTriggerBegin(other);
  coll->setEnabled(false);
  if (anim)
    anim->setTrigger("explode");
  else
    object().setActive(false);
}

void EnemyProjectile::Deactivate() { object().setActive(false); }

GF_REGISTER_COMPONENT(EnemyProjectile)
