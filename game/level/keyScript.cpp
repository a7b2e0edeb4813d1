/*
 * Counts key pick-ups from trigger contacts. finishDoor reads the count to decide whether to open,
 * and sets it back to 0 once it has asked for the next scene.
 */
#include "game/level/keyScript.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/player/player.hpp"

void keyScript::describe(gf::Schema<keyScript>& s) {
  s.field("keyFoundSound", &keyScript::keyFoundSound)
      .field("keys", &keyScript::keys)
      .field("player", &keyScript::player);
}

void keyScript::onTriggerBegin(gf::Collider& other) {
  gf::SceneObject& key = other.object();
  if (!key.compareTag("key")) return;
  keyFoundSound->play();
  key.scene().destroy(key);
  keys += 1;
}

GF_REGISTER_COMPONENT(keyScript)
