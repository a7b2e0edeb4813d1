/*
 * Turns a trigger contact with a coin into health on the linked player. The audio source is
 * fetched in onStart, before any pick-up needs it.
 */
#include "game/level/coinScript.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/player/player.hpp"

void coinScript::describe(gf::Schema<coinScript>& s) {
  s.field("player", &coinScript::player)
      .field("coinPower", &coinScript::coinPower)
      .field("coinSound", &coinScript::coinSound)
      .field("audioSource", &coinScript::audioSource);
}

void coinScript::onStart() { audioSource = getComponent<gf::AudioSource>(); }

void coinScript::onTriggerBegin(gf::Collider& other) {
  gf::SceneObject& coin = other.object();
  if (!coin.compareTag("coin")) return;
  // Only a hurt character takes a coin; the heal may go past max_health.
  if (!(player->max_health > player->currentHealth)) return;
  // A refused coin never gets here and stays for a later touch. With max_health 3, currentHealth 2
  // and coinPower 2, health becomes 4 and the next coin is refused.
  coin.scene().destroy(coin);
  player->currentHealth += coinPower;
  audioSource->playOneShot(coinSound);
}

GF_REGISTER_COMPONENT(coinScript)
