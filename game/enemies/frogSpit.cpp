#include "game/enemies/frogSpit.hpp"

#include "engine/core/engine.hpp"
#include "engine/io/template_store.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/enemies/SkelBoss.hpp"
#include "game/shots/shot_common.hpp"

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
  // A spit launched as its frog died flies on the way it faces by default.
  fk = engine().findObjectOfType<SkelBoss>();
  if (fk) direction = fk->isFlipped;
  invoke("DestroyProjectile", lifeTime);
}

void frogSpit::onUpdate() {
  // 1. The body's velocity, then 2. the flight itself along the spit's own left.
  const float step = speed * time().deltaTime();
  rb->setVelocity({direction ? step : -step, 0});
  transform().translate(-transform().right() * step);

  // 3. The hit ray always looks to world +x.
  const gf::QueryHit hit = shots::castRight(*this, distance, whatIsSolid);
  if (!hit) return;

  // 4. The damage goes to the character by name, whichever "Player" collider the ray found.
  shots::hurtCharacter(scene(), *hit.collider, damage);
  DestroyProjectile();
}

void frogSpit::DestroyProjectile() {
  if (object().destroying()) return;
  gf::instantiate(scene(), destroyEffect, transform().position(), gf::Quat{});
  scene().destroy(object());
}

GF_REGISTER_COMPONENT(frogSpit)
