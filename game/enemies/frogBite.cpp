/*
 * Makes one circle test per Attack call and has no per-frame work. On a hit it shakes the camera,
 * then damages the player component found on the collider's object.
 */
#include "game/enemies/frogBite.hpp"

#include "engine/physics/collider.hpp"
#include "game/camera/shake.hpp"
#include "game/enemies/boss_steps.hpp"
#include "game/player/player.hpp"

void frogBite::describe(gf::Schema<frogBite>& s) {
  s.field("Shake", &frogBite::Shake)
      .field("attackDamage", &frogBite::attackDamage)
      .field("attackOffset", &frogBite::attackOffset)
      .field("attackRange", &frogBite::attackRange)
      .field("attackMask", &frogBite::attackMask);
  s.method("Attack", &frogBite::Attack);
}

void frogBite::onStart() { Shake = shake::find(engine()); }

void frogBite::Attack() {
  gf::Collider* bitten = boss::strikeCircle(transform(), attackOffset, attackRange, attackMask);
  // A miss ends here, so the camera shakes only for a bite that lands.
  if (!bitten) return;
  Shake->camShake();
  const gf::Ref<player> victim = bitten->object().getComponent<player>();
  victim->playerTakeDamage(attackDamage);
}

GF_REGISTER_COMPONENT(frogBite)
