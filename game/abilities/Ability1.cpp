/*
 * Turns a trigger contact with an object tagged "Player" into the dash unlock. `onStart` replaces
 * any `player` reference loaded from the scene with the one it finds, and `onTriggerBegin` passes
 * it to `abilities::unlock` with the member to set.
 */
#include "game/abilities/Ability1.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/abilities/ability_pickup.hpp"
#include "game/player/player.hpp"

void Ability1::describe(gf::Schema<Ability1>& s) {
  s.field("player", &Ability1::player)
      .field("deathEffect", &Ability1::deathEffect)
      .field("soundManager", &Ability1::soundManager)
      .field("dashAbiSound", &Ability1::dashAbiSound);
}

void Ability1::onStart() { player = scene().findObjectOfType<::player>(); }

void Ability1::onTriggerBegin(gf::Collider& other) {
  if (!abilities::isPlayer(other.object())) return;
  abilities::unlock(*this, deathEffect, player, &::player::gotDash, true);
}

GF_REGISTER_COMPONENT(Ability1)
