/*
 * Unlocks the sword on the first trigger contact with an object tagged "Player". The flag sits on
 * the `meleeAttack` found in `onStart`, not on `player`; `abilities::unlock` takes its holder type
 * from the arguments.
 */
#include "game/abilities/swordAbility.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/abilities/ability_pickup.hpp"
#include "game/player/meleeAttack.hpp"

void swordAbility::describe(gf::Schema<swordAbility>& s) {
  s.field("ma", &swordAbility::ma)
      .field("deathEffect", &swordAbility::deathEffect)
      .field("soundManager", &swordAbility::soundManager)
      .field("abilityTriggered", &swordAbility::abilityTriggered);
}

void swordAbility::onStart() { ma = scene().findObjectOfType<::meleeAttack>(); }

void swordAbility::onTriggerBegin(gf::Collider& other) {
  if (!abilities::isPlayer(other.object())) return;
  if (abilityTriggered) return;
  abilities::unlock(*this, deathEffect, ma, &::meleeAttack::gotSword, true);
  // Set after the unlock, so contacts later in the same frame stop at the check above.
  abilityTriggered = true;
}

GF_REGISTER_COMPONENT(swordAbility)
