/*
 * Turns one swing of a boss's weapon into damage to the player found in a circle beside the boss.
 */
#include "game/enemies/SkelWeapon.hpp"

#include "engine/physics/collider.hpp"
#include "game/enemies/boss_steps.hpp"
#include "game/player/player.hpp"

void SkelWeapon::describe(gf::Schema<SkelWeapon>& s) {
  s.field("attackDamage", &SkelWeapon::attackDamage)
      .field("enragedAttackDamage", &SkelWeapon::enragedAttackDamage)
      .field("attackOffset", &SkelWeapon::attackOffset)
      .field("attackRange", &SkelWeapon::attackRange)
      .field("attackMask", &SkelWeapon::attackMask);
  s.method("Attack", &SkelWeapon::Attack);
}

void SkelWeapon::Attack() {
  // The offset follows the boss's own axes, so the circle changes sides when the boss turns round.
  gf::Collider* struck = boss::strikeCircle(transform(), attackOffset, attackRange, attackMask);
  if (!struck) return;
  const gf::Ref<player> victim = struck->object().getComponent<player>();
  victim->playerTakeDamage(attackDamage);
}

GF_REGISTER_COMPONENT(SkelWeapon)
