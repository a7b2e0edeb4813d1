/*
 * Carries a pooled fireball from throw to return. SetDirection resets the flight state and
 * activates the object, onUpdate moves it until hit is set, and a timeout or Deactivate makes it
 * inactive for the next throw.
 */
#include "game/kit/player/Projectile.hpp"

#include "engine/core/time.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/physics/physics.hpp"
#include "game/kit/health/Health.hpp"

void Projectile::describe(gf::Schema<Projectile>& s) {
  s.field("speed", &Projectile::speed)
      .field("direction", &Projectile::direction)
      .field("hit", &Projectile::hit)
      .field("lifetime", &Projectile::lifetime);
  s.method("SetDirection", &Projectile::SetDirection).method("Deactivate", &Projectile::Deactivate);
}

void Projectile::onCreate() {
  anim = getComponent<gf::AnimationController>();
  boxCollider = getComponent<gf::BoxCollider>();
}

void Projectile::SetDirection(float _direction) {
  lifetime = 0;
  direction = _direction;
  object().setActive(true);
  // Undoes the last contact, which left hit set and the collider off; otherwise a reused fireball
  // would hang still and touch nothing.
  hit = false;
  boxCollider->setEnabled(true);
  gf::Vec3 scale = transform().localScale();
  const float facing = scale.x >= 0 ? 1.0f : -1.0f;
  if (facing != _direction) {
    // Only the sign flips, so the size is kept: x scale -2 thrown with +1 becomes 2.
    scale.x = -scale.x;
    transform().setLocalScale(scale);
  }
}

void Projectile::onUpdate() {
  if (hit) return;
  // Speed 10, a 0.02 s frame and direction -1 give a step of -0.2.
  const float step = speed * time().deltaTime() * direction;
  transform().translate(transform().rotation().rotate({step, 0, 0}));
  lifetime += time().deltaTime();
  if (lifetime > kMaxLifetime) object().setActive(false);
}

void Projectile::onTriggerBegin(gf::Collider& other) {
  hit = true;
  boxCollider->setEnabled(false);
  anim->setTrigger("explode");
  if (other.object().compareTag("Enemy")) Health::of(other.object()).TakeDamage(1);
}

void Projectile::Deactivate() { object().setActive(false); }

GF_REGISTER_COMPONENT(Projectile)
