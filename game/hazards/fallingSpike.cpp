/*
 * Two flags and a timer carry the spike from hanging through falling to landed. A trigger entry
 * starts a routine that sets the falling flag after a wait; the per-frame update then moves the
 * spike and swaps the flags on landing. The landing timer, the routine's time limit and a touch by
 * the character all end in `DestroySpike`.
 */
#include "game/hazards/fallingSpike.hpp"

#include "engine/core/engine.hpp"
#include "engine/io/template_store.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "game/player/player.hpp"

namespace {

/// Seconds a landed spike lies before it breaks.
constexpr float kLandedSeconds = 0.5f;
/// Seconds after a delayed release at which the spike breaks, landed or not.
constexpr float kReleasedSeconds = 3.0f;

} // namespace

void fallingSpike::describe(gf::Schema<fallingSpike>& s) {
  s.field("speed", &fallingSpike::speed)
      .field("damage", &fallingSpike::damage)
      .field("isActivated", &fallingSpike::isActivated)
      .field("activationDelay", &fallingSpike::activationDelay)
      .field("destroyEffect", &fallingSpike::destroyEffect)
      .field("effect", &fallingSpike::effect)
      .field("canDestroy", &fallingSpike::canDestroy)
      .field("endPos", &fallingSpike::endPos)
      .field("fallSpikeShake", &fallingSpike::fallSpikeShake);
}

void fallingSpike::onUpdate() {
  // Checked before the fall, so the landing timer starts counting in the frame after the one that
  // lands.
  if (canDestroy) {
    if (timer > kLandedSeconds)
      DestroySpike();
    else
      timer += time().deltaTime();
  }
  if (isActivated) fall();
}

void fallingSpike::fall() {
  fallSpikeShake.play(engine());
  gf::Vec3 p = transform().position();
  p.y -= speed * time().deltaTime();
  transform().setPosition(p);
  // A step can overshoot, hence "at or below": from 1.1 with a step of 0.2 and an end at 1.0, the
  // spike lands at 0.9 and stays there.
  if (p.y <= endPos->position().y) {
    isActivated = false;
    canDestroy = true;
  }
}

void fallingSpike::onTriggerBegin(gf::Collider& other) {
  // Entering the trigger only starts the release; damage comes from the solid collision.
  if (other.object().compareTag("Player")) startRoutine(ActivateTrap());
}

void fallingSpike::onCollisionBegin(const gf::Collision& collision) {
  if (!collision.object->compareTag("Player")) return;
  // Hanging or falling alike: the touch hurts and breaks the spike.
  gf::Ref<::player>(collision.object->getComponent<::player>())->playerTakeDamage(damage);
  fallSpikeShake.play(engine());
  DestroySpike();
}

gf::Routine fallingSpike::ActivateTrap() {
  co_await gf::waitSeconds(activationDelay);
  isActivated = true;
  // At speed 10 a 5 unit drop takes 0.5 s, so the landing timer breaks the spike first; beyond
  // about 25 units this limit comes first.
  co_await gf::waitSeconds(kReleasedSeconds);
  DestroySpike();
}

void fallingSpike::DestroySpike() {
  gf::instantiate(scene(), destroyEffect, effect->position(), gf::Quat{});
  scene().destroy(object());
}

GF_REGISTER_COMPONENT(fallingSpike)
