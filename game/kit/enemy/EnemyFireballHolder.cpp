/*
 * Copies the enemy's local scale every frame, so a sign flip in x mirrors the held fireballs too.
 */
#include "game/kit/enemy/EnemyFireballHolder.hpp"

void EnemyFireballHolder::describe(gf::Schema<EnemyFireballHolder>& s) {
  s.field("enemy", &EnemyFireballHolder::enemy);
}

void EnemyFireballHolder::onUpdate() { transform().setLocalScale(enemy->localScale()); }

GF_REGISTER_COMPONENT(EnemyFireballHolder)
