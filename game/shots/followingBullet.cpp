/*
 * Moves a shot by two means at once: a launch velocity given to its body at the start and a
 * per-frame step toward the target's current position. The ray is cast after the step, so it
 * starts from the place just reached. A hit and the lifetime timer both finish in
 * DestroyProjectile.
 */
#include "game/shots/followingBullet.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/motion/step_toward.hpp"
#include "game/shots/shot_common.hpp"

void followingBullet::describe(gf::Schema<followingBullet>& s) {
  s.field("speed", &followingBullet::speed)
      .field("destroyEffect", &followingBullet::destroyEffect)
      .field("lifeTime", &followingBullet::lifeTime)
      .field("distance", &followingBullet::distance)
      .field("whatIsSolid", &followingBullet::whatIsSolid)
      .field("damage", &followingBullet::damage);
  // onStart passes this same name to invoke; keep the two equal.
  s.method("DestroyProjectile", &followingBullet::DestroyProjectile);
}

void followingBullet::onStart() {
  rb = getComponent<gf::RigidBody>();
  gf::SceneObject* tagged = scene().findWithTag("Player");
  player = tagged ? &tagged->transform() : nullptr;

  const gf::Vec2 d = player->position().xy() - transform().position().xy();
  // Normalizing keeps the distance out of the speed: an offset of (6, 8) at speed 5 gives velocity
  // (3, 4).
  rb->setVelocity(d.normalized() * speed);
  transform().setEulerAngles({0, 0, shots::facingDegrees(d)});
  invoke("DestroyProjectile", lifeTime);
}

void followingBullet::onUpdate() {
  motion::stepToward(transform(), player->position().xy(), speed * time().deltaTime());

  const gf::QueryHit hit = shots::castRight(*this, distance, whatIsSolid);
  if (!hit) return;
  shots::hurtCharacter(scene(), *hit.collider, damage);
  DestroyProjectile();
}

void followingBullet::DestroyProjectile() { shots::end(*this, destroyEffect); }

GF_REGISTER_COMPONENT(followingBullet)
