/*
 * Resolves one shared click-sound holder on demand and caches it, so the search runs only while
 * the cached reference is empty.
 */
#include "game/sound/audioManager.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"

gf::Ref<audioManager> audioManager::instance;

void audioManager::describe(gf::Schema<audioManager>& s) {
  s.field("clickmusic", &audioManager::clickmusic);
  s.method("PlayClickSound", &audioManager::PlayClickSound);
}

audioManager& audioManager::Instance(gf::Engine& engine) {
  if (!instance) instance = engine.findObjectOfType<audioManager>();
  if (!instance)
    instance = &engine.activeScene().createObject("AudioManager").addComponent<audioManager>();
  return *instance;
}

void audioManager::PlayClickSound() {
  // A holder created by Instance has no source assigned, so an unset one is a normal case here.
  if (clickmusic) clickmusic->play();
}

GF_REGISTER_COMPONENT(audioManager)
