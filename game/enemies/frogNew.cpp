/*
 * Hands its own transform, player and isFlipped to boss::turnToward, and exposes the call by name.
 */
#include "game/enemies/frogNew.hpp"

#include "game/enemies/boss_steps.hpp"

void frogNew::describe(gf::Schema<frogNew>& s) {
  s.field("player", &frogNew::player).field("isFlipped", &frogNew::isFlipped);
  s.method("lookAtPlayer", &frogNew::lookAtPlayer);
}

void frogNew::lookAtPlayer() { boss::turnToward(transform(), *player, isFlipped); }

GF_REGISTER_COMPONENT(frogNew)
