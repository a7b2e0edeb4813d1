/*
 * Flies a bullet by moving its transform directly, without a body velocity, and looks for a
 * collider after each move. The target's tag decides only whether damage is dealt, not whether the
 * bullet ends. A hit and the timer set at the start share one ending.
 */
#include "game/shots/projectile.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "game/enemies/enemy.hpp"
#include "game/shots/shot_common.hpp"

void projectile::describe(gf::Schema<projectile>& s) {
  s.field("speed", &projectile::speed)
      .field("lifeTime", &projectile::lifeTime)
      .field("distance", &projectile::distance)
      .field("whatIsSolid", &projectile::whatIsSolid)
      .field("damage", &projectile::damage)
      .field("destroyEffect", &projectile::destroyEffect);
  s.method("DestroyProjectile", &projectile::DestroyProjectile);
}

void projectile::onStart() { invoke("DestroyProjectile", lifeTime); }

void projectile::onUpdate() {
  // The bullet's rotation sets the flight direction. Speed 10 over a 0.02 second frame moves it
  // 0.2 units.
  transform().translate(transform().right() * (speed * time().deltaTime()));

  // Read after the move, so the ray starts at the new position.
  const gf::Vec2 from = transform().position().xy();
  const gf::QueryHit hit =
      gf::Physics::world(*this).raycast(from, transform().up().xy(), distance, whatIsSolid);
  if (!hit) return;
  gf::SceneObject& target = hit.collider->object();
  if (target.compareTag("enemy")) {
    gf::Log::info("Hit");
    gf::Ref<enemy>(target.getComponent<enemy>())->TakeDamage(damage);
  }
  DestroyProjectile();
}

void projectile::DestroyProjectile() { shots::end(*this, destroyEffect); }

GF_REGISTER_COMPONENT(projectile)
