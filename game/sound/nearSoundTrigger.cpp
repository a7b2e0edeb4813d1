/*
 * Starts and stops a sound as the player crosses the zone, while a per-frame check of the enemy
 * overrides both.
 */
#include "game/sound/nearSoundTrigger.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "game/enemies/enemy.hpp"

void nearSoundTrigger::describe(gf::Schema<nearSoundTrigger>& s) {
  s.field("slugAudio", &nearSoundTrigger::slugAudio).field("enemy", &nearSoundTrigger::enemy);
}

void nearSoundTrigger::onTriggerBegin(gf::Collider& other) {
  if (other.object().tag() != "Player") return;
  gf::Log::info("Player Entered Trigger");
  slugAudio->play();
}

void nearSoundTrigger::onTriggerEnd(gf::Collider& other) {
  if (other.object().tag() != "Player") return;
  gf::Log::info("Player Exited Trigger");
  slugAudio->stop();
}

void nearSoundTrigger::onUpdate() {
  // A dead enemy is destroyed soon after; gone, it stays dead for the zone.
  if (enemy) enemySeen = true;
  // The left test must come first: once a seen enemy is gone, it settles the result and
  // currentHealth is not read through an empty reference.
  const bool dead = (enemySeen && !enemy) || enemy->currentHealth <= 0;
  // Repeats each frame, so re-entering a dead enemy's zone is silenced again.
  if (dead) slugAudio->stop();
}

GF_REGISTER_COMPONENT(nearSoundTrigger)
