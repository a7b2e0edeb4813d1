/*
 * Unlocks the glide on the first trigger contact with an object tagged "Player".
 * `abilities::unlock` does the work on the `player` that `onStart` found.
 */
#include "game/abilities/glideAbility.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/abilities/ability_pickup.hpp"
#include "game/player/player.hpp"

void glideAbility::describe(gf::Schema<glideAbility>& s) {
  s.field("player", &glideAbility::player)
      .field("deathEffect", &glideAbility::deathEffect)
      .field("soundManager", &glideAbility::soundManager)
      .field("abilityTriggered", &glideAbility::abilityTriggered);
}

void glideAbility::onStart() { player = scene().findObjectOfType<::player>(); }

void glideAbility::onTriggerBegin(gf::Collider& other) {
  if (!abilities::isPlayer(other.object())) return;
  // The pickup lives until the end of the frame, so more contacts can arrive after the one that
  // fired it.
  if (abilityTriggered) return;
  abilities::unlock(*this, deathEffect, player, &::player::gotGlide, true);
  abilityTriggered = true;
}

GF_REGISTER_COMPONENT(glideAbility)
