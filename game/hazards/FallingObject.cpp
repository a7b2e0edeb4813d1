/*
 * Fixed steps hold the fall velocity while the per-frame update counts the lifetime. A fatal
 * collision and an expired lifetime both end in `DestroyObj`.
 */
#include "game/hazards/FallingObject.hpp"

#include "engine/core/engine.hpp"
#include "engine/io/template_store.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/player/player.hpp"

void FallingObject::describe(gf::Schema<FallingObject>& s) {
  s.field("fallSpikeShake", &FallingObject::fallSpikeShake)
      .field("damage", &FallingObject::damage)
      .field("destroyTime", &FallingObject::destroyTime)
      .field("fallSpeed", &FallingObject::fallSpeed)
      .field("destroyEffect", &FallingObject::destroyEffect);
}

void FallingObject::onStart() {
  rb = getComponent<gf::RigidBody>();
  gf::Vec3 scale = transform().localScale();
  // Only the sign changes, so the size is kept: a y scale of 2 becomes -2, and one already
  // negative becomes positive.
  scale.y = -scale.y;
  transform().setLocalScale(scale);
}

// Rewritten at each physics step because forces and contacts change it in between; the x of 0 also
// cancels any sideways push.
void FallingObject::onFixedStep() { rb->setVelocity({0, -fallSpeed}); }

void FallingObject::onUpdate() {
  // The test comes before the addition, so the frame that carries `timer` past the limit does not
  // break the object; the next one does.
  if (timer > destroyTime)
    DestroyObj();
  else
    timer += time().deltaTime();
}

void FallingObject::onCollisionBegin(const gf::Collision& collision) {
  gf::SceneObject& other = *collision.object;
  if (other.compareTag("Player")) {
    gf::Ref<::player>(other.getComponent<::player>())->playerTakeDamage(damage);
    fallSpikeShake.play(engine());
    DestroyObj();
  }
  if (other.compareTag("ground")) DestroyObj();
}

void FallingObject::DestroyObj() {
  gf::instantiate(scene(), destroyEffect);
  scene().destroy(object());
}

GF_REGISTER_COMPONENT(FallingObject)
