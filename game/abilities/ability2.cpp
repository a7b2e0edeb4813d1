/*
 * Listens for solid contacts, not trigger ones, and unlocks through the shared
 * `abilities::unlock`, whose last argument here turns the sound off. The lookup in `onStart`
 * overwrites a `player` loaded from the scene.
 */
#include "game/abilities/ability2.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/collision.hpp"
#include "game/abilities/ability_pickup.hpp"
#include "game/player/player.hpp"

void ability2::describe(gf::Schema<ability2>& s) {
  s.field("player", &ability2::player).field("deathEffect", &ability2::deathEffect);
}

void ability2::onStart() { player = scene().findObjectOfType<::player>(); }

void ability2::onCollisionBegin(const gf::Collision& collision) {
  if (!abilities::isPlayer(*collision.object)) return;
  abilities::unlock(*this, deathEffect, player, &::player::gotDoubleJump, false);
}

GF_REGISTER_COMPONENT(ability2)
