/*
 * Passes damage to the Health of a touching "Player"; derived classes that override the handler
 * call it explicitly.
 */
#include "game/kit/traps/EnemyDamage.hpp"

#include "engine/physics/collider.hpp"
#include "game/kit/health/Health.hpp"

void EnemyDamage::describe(gf::Schema<EnemyDamage>& s) { s.field("damage", &EnemyDamage::damage); }

void EnemyDamage::onTriggerBegin(gf::Collider& other) {
  if (other.object().compareTag("Player")) Health::of(other.object()).TakeDamage(damage);
}

GF_REGISTER_COMPONENT(EnemyDamage)
