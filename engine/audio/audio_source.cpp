/*
 * Starts and stops voices in the audio module on behalf of a component. Only the voice of play is
 * remembered, in m_voice; one-shots are reachable only through their owner, which is how onDisable
 * ends them.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio_module.hpp"
#include "engine/core/engine.hpp"

namespace gf {

void AudioSource::describe(Schema<AudioSource>& s) {
  s.field("clip", &AudioSource::m_clip);
  s.field("volume", &AudioSource::m_volume);
  s.field("pitch", &AudioSource::m_pitch);
  s.field("loop", &AudioSource::m_loop);
  s.field("playOnAwake", &AudioSource::m_playOnAwake);
  s.field("bus", &AudioSource::m_bus);
  s.method("play", &AudioSource::play);
  s.method("stop", &AudioSource::stop);
}

void AudioSource::play() {
  if (!isActiveAndEnabled() || !m_clip) return;
  AudioModule& audio = AudioModule::of(engine());
  audio.stop(m_voice);
  // The factor is 1 because the module multiplies in this source's volume itself; passing it here
  // would apply it twice.
  m_voice = audio.play(m_clip, 1, m_pitch, m_loop, this);
}

void AudioSource::stop() {
  // Looks the module up without installing it, since with no module there is nothing to stop.
  if (auto* audio = engine().module<AudioModule>()) audio->stop(m_voice);
  m_voice = 0;
}

void AudioSource::playOneShot(const AudioClipHandle& clip, float volumeScale) {
  if (!isActiveAndEnabled() || !clip) return;
  AudioModule::of(engine()).play(clip, volumeScale, m_pitch, false, this);
}

bool AudioSource::isPlaying() const {
  const auto* audio = engine().module<AudioModule>();
  return audio && audio->isPlaying(m_voice);
}

float AudioSource::time() const {
  const auto* audio = engine().module<AudioModule>();
  return audio ? audio->time(m_voice) : 0.0f;
}

void AudioSource::onEnable() {
  if (m_playOnAwake) play();
}

void AudioSource::onDisable() {
  if (auto* audio = engine().module<AudioModule>()) audio->stopAll(*this);
  m_voice = 0;
}

GF_REGISTER_COMPONENT(AudioSource)

} // namespace gf
