#include "game/enemies/frogSpit.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/io/template_store.hpp"
#include "engine/physics/physics.hpp"
#include "game/enemies/SkelBoss.hpp"
#include "game/player/player.hpp"

void frogSpit::describe(gf::Schema<frogSpit>& s) {
  s.field("rb", &frogSpit::rb)
      .field("speed", &frogSpit::speed)
      .field("direction", &frogSpit::direction)
      .field("fk", &frogSpit::fk)
      .field("destroyEffect", &frogSpit::destroyEffect)
      .field("lifeTime", &frogSpit::lifeTime)
      .field("distance", &frogSpit::distance)
      .field("whatIsSolid", &frogSpit::whatIsSolid)
      .field("damage", &frogSpit::damage);
  s.method("DestroyProjectile", &frogSpit::DestroyProjectile);
}

void frogSpit::onStart() {
  fk = engine().findObjectOfType<SkelBoss>();
  direction = fk->isFlipped;
  invoke("DestroyProjectile", lifeTime);
}

void frogSpit::onUpdate() {
  // 1. The body's velocity, then 2. the flight itself along the spit's own left.
  const float step = speed * time().deltaTime();
  rb->setVelocity({direction ? step : -step, 0});
  transform().translate(-transform().right() * step);

  // 3. The hit ray always looks to world +x.
  const gf::Vec2 from = transform().position().xy();
  const gf::QueryHit hit = gf::Physics::world(*this).raycast(from, {1, 0}, distance, whatIsSolid);
  if (!hit) return;

  // 4. The damage goes to the character by name, whichever "Player" collider the ray found.
  if (hit.collider->object().compareTag("Player")) {
    gf::Log::info("Hit");
    gf::SceneObject* named = engine().find("Player1");
    const gf::Ref<player> victim = named ? named->getComponent<player>() : nullptr;
    victim->playerTakeDamage(damage);
  }
  DestroyProjectile();
}

void frogSpit::DestroyProjectile() {
  if (object().destroying()) return;
  gf::instantiate(scene(), destroyEffect, transform().position(), gf::Quat{});
  scene().destroy(object());
}

GF_REGISTER_COMPONENT(frogSpit)
