/*
 * Starts the assigned music source whenever a collider whose object is tagged as the player enters
 * the trigger.
 */
#include "game/sound/lastMusic.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"

void lastMusic::describe(gf::Schema<lastMusic>& s) {
  s.field("lastbgMusic", &lastMusic::lastbgMusic);
}

void lastMusic::onTriggerBegin(gf::Collider& other) {
  if (other.object().tag() == "Player") lastbgMusic->play();
}

GF_REGISTER_COMPONENT(lastMusic)
