/*
 * Keeps one sound holder alive through the whole game and plays its sources on request. The static
 * instance is settled in onCreate, so callers should reach the sounds through it and not through a
 * level's own copy.
 */
#include "game/sound/soundManager.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"

gf::Ref<soundManager> soundManager::instance;

void soundManager::describe(gf::Schema<soundManager>& s) {
  s.field("deathSound", &soundManager::deathSound)
      .field("AbilitySound", &soundManager::AbilitySound)
      .field("BatdeathSound", &soundManager::BatdeathSound);
  s.method("PlayDeathSound", &soundManager::PlayDeathSound)
      .method("PlayAbilitySound", &soundManager::PlayAbilitySound)
      .method("PlayBatDeathSound", &soundManager::PlayBatDeathSound);
}

void soundManager::onCreate() {
  // Every level carries a holder; the one kept from an earlier scene wins.
  if (instance && instance != this) {
    // Returning here leaves instance pointing at the earlier holder and keeps the duplicate from
    // being marked to survive loads.
    scene().destroy(object());
    return;
  }
  instance = this;
  engine().keepAcrossLoads(object());
}

void soundManager::PlayDeathSound() { deathSound->play(); }
void soundManager::PlayAbilitySound() { AbilitySound->play(); }
void soundManager::PlayBatDeathSound() { BatdeathSound->play(); }

GF_REGISTER_COMPONENT(soundManager)
