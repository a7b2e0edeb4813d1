/*
 * Launches a beam once through its body's velocity, then only tests for contact each frame. Since
 * a hit does not end it, the timer set at the start is what removes it.
 */
#include "game/shots/ray.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/shots/shot_common.hpp"

void ray::describe(gf::Schema<ray>& s) {
  s.field("whatIsSolid", &ray::whatIsSolid)
      .field("damage", &ray::damage)
      .field("distance", &ray::distance)
      .field("force", &ray::force)
      .field("lifeTime", &ray::lifeTime);
  s.method("DestroyProjectile", &ray::DestroyProjectile);
}

void ray::onStart() {
  rb = getComponent<gf::RigidBody>();
  rb->setVelocity(gf::Vec2{1, 0} * force);
  invoke("DestroyProjectile", lifeTime);
}

void ray::onUpdate() {
  // The beam goes on through whatever it meets.
  if (const gf::QueryHit hit = shots::castRight(*this, distance, whatIsSolid))
    shots::hurtCharacter(scene(), *hit.collider, damage);
}

// Destroys the object directly instead of through shots::end, which would need an effect to spawn.
void ray::DestroyProjectile() { scene().destroy(object()); }

GF_REGISTER_COMPONENT(ray)
