/*
 * Filters trigger contacts by tag, then by `abilityTriggered`, and hands the first one that passes
 * to `abilities::unlock`. The flag is also a schema field.
 */
#include "game/abilities/bashAbility.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/abilities/ability_pickup.hpp"
#include "game/player/player.hpp"

void bashAbility::describe(gf::Schema<bashAbility>& s) {
  s.field("player", &bashAbility::player)
      .field("deathEffect", &bashAbility::deathEffect)
      .field("soundManager", &bashAbility::soundManager)
      .field("abilityTriggered", &bashAbility::abilityTriggered);
}

void bashAbility::onStart() { player = scene().findObjectOfType<::player>(); }

void bashAbility::onTriggerBegin(gf::Collider& other) {
  if (!abilities::isPlayer(other.object())) return;
  if (abilityTriggered) return;
  abilities::unlock(*this, deathEffect, player, &::player::gotBash, true);
  // The member can still be written after `unlock`, since the pickup's object goes only at the end
  // of the frame.
  abilityTriggered = true;
}

GF_REGISTER_COMPONENT(bashAbility)
