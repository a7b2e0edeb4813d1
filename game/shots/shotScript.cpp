/*
 * Launches a shot at the target's starting position and leaves the flight to the body, so it does
 * not home. Two timers run from the start: one ends the shot, the other arms it by setting
 * canDamageEnemy. Each frame's hit test passes through that flag before hit sorts the target by
 * tag and the shot ends.
 */
#include "game/shots/shotScript.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/enemies/enemy.hpp"
#include "game/player/player.hpp"
#include "game/shots/shot_common.hpp"

void shotScript::describe(gf::Schema<shotScript>& s) {
  s.field("player", &shotScript::player)
      .field("rb", &shotScript::rb)
      .field("force", &shotScript::force)
      .field("destroyEffect", &shotScript::destroyEffect)
      .field("lifeTime", &shotScript::lifeTime)
      .field("whatIsSolid", &shotScript::whatIsSolid)
      .field("damage", &shotScript::damage)
      .field("initialDelay", &shotScript::initialDelay)
      .field("canDamageEnemy", &shotScript::canDamageEnemy)
      .field("distance", &shotScript::distance);
  s.method("DestroyProjectile", &shotScript::DestroyProjectile);
}

void shotScript::onStart() {
  rb = getComponent<gf::RigidBody>();
  player = scene().findWithTag("Player");

  const gf::Vec2 d = player->transform().position().xy() - transform().position().xy();
  // Only the direction of the offset counts: (0, -8) with force 6 gives velocity (0, -6).
  rb->setVelocity(d.normalized() * force);
  transform().setEulerAngles({0, 0, shots::facingDegrees(d)});
  invoke("DestroyProjectile", lifeTime);
  // Runs beside the lifetime timer. With a lifeTime of 3 and an initialDelay of 0.1, the shot can
  // hit from about 0.1 to 3 seconds.
  startRoutine(EnableDamageToEnemyCoroutine());
}

void shotScript::onUpdate() {
  // No character, or a bashing one: the shot flies on through everything.
  gf::SceneObject* character = ::player::namedObject(scene());
  if (!character || gf::Ref<::player>(character->getComponent<::player>())->IsBashing) return;

  const gf::QueryHit met = shots::castRight(*this, distance, whatIsSolid);
  // Despite its name, the flag holds back every hit, on the character and on solid scenery too, so
  // an unarmed shot passes through instead of ending.
  if (!canDamageEnemy || !met) return;
  hit(met.collider->object());
  DestroyProjectile();
}

void shotScript::hit(gf::SceneObject& target) {
  // A tagged collider without the component still ends the shot, unharmed.
  if (target.compareTag("Player")) {
    gf::Log::info("Hit Player");
    if (auto* hero = target.getComponent<::player>()) hero->playerTakeDamage(damage);
  } else if (target.compareTag("enemy")) {
    gf::Log::info("Hit Enemy");
    if (auto* foe = target.getComponent<enemy>()) foe->TakeDamage(damage);
  }
}

void shotScript::DestroyProjectile() { shots::end(*this, destroyEffect); }

gf::Routine shotScript::EnableDamageToEnemyCoroutine() {
  co_await gf::waitSeconds(initialDelay);
  // Nothing sets the flag back, so the shot stays armed until it ends.
  canDamageEnemy = true;
}

GF_REGISTER_COMPONENT(shotScript)
