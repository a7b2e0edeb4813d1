/*
 * Keeps the list of playing voices against the engine's unscaled clock and passes starts, stops,
 * volume and pan on to a backend. The clock and the voice list decide whether a sound is playing;
 * the backend is never asked. Starting a voice reaches the backend at once, while later changes to
 * source volume, bus volume or pan are noticed by the end-of-frame pass, which also drops finished
 * voices. Queries made before that pass already treat a finished voice as not playing.
 */
#include "engine/audio/audio_module.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/sdl_audio_backend.hpp"
#include "engine/audio/sound_recipe.hpp"
#include "engine/core/load_error.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"

namespace gf {
namespace {

// The clock is a sum of float frame times: a voice whose length is a whole number of frames
// must end on that frame, not one later.
constexpr double kClockSlack = 1e-6;

} // namespace

AudioModule& installAudioModule(Engine& engine, std::unique_ptr<AudioBackend> backend) {
  if (auto* m = engine.module<AudioModule>()) return *m;
  return engine.addModule<AudioModule>(engine, std::move(backend));
}

// The early return keeps a second audio device from being opened when a module is already
// installed.
AudioModule& installAudioModule(Engine& engine) {
  if (auto* m = engine.module<AudioModule>()) return *m;
  std::unique_ptr<AudioBackend> backend;
  if (!engine.headless()) {
    std::string whyNot;
    backend = SdlAudioBackend::open(whyNot);
    if (!backend) Log::info("no audio device (" + whyNot + "): sound is silent");
  }
  if (!backend) backend = std::make_unique<SilentAudioBackend>();
  return installAudioModule(engine, std::move(backend));
}

AudioModule& AudioModule::of(Engine& engine) { return installAudioModule(engine); }

AudioModule::AudioModule(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : m_engine(engine), m_backend(std::move(backend)) {}

// A recipe that fails to load throws before the cache is touched, so the next request reads the
// file again.
AudioClipHandle AudioModule::clip(const std::string& name) {
  auto it = m_clips.find(name);
  if (it != m_clips.end()) return it->second;
  const std::filesystem::path file = m_engine.project().contentDir() / "sounds" / (name + ".json");
  AudioClipHandle clip = loadSound(file, name);
  m_clips.emplace(name, clip);
  return clip;
}

VoiceId AudioModule::play(const AudioClipHandle& clip, float volume, float pitch, bool loop,
                          AudioSource* owner, std::optional<Vec3> position) {
  // Written as a negated test so that a NaN pitch is refused too. Id 0 is never given to a voice,
  // since numbering starts at 1.
  if (!clip || !(pitch > 0)) return 0;
  Voice v;
  v.id = m_nextVoice++;
  v.clip = clip;
  v.volume = volume;
  v.pitch = pitch;
  v.loop = loop;
  v.start = m_engine.time().realTime();
  v.owner = Ref<AudioSource>(owner);
  v.owned = owner != nullptr;
  v.position = position;
  const float heard = volumeOf(v);
  const float pan = panOf(v);
  m_backend->start(v.id, clip, heard, pitch, loop);
  // A backend's start takes no pan, so one is sent separately, and only when the voice is off
  // centre.
  if (pan != 0) m_backend->setPan(v.id, pan);
  m_voices.push_back({std::move(v), heard, pan});
  return m_voices.back().voice.id;
}

void AudioModule::stop(VoiceId voice) {
  if (voice == 0) return;
  std::erase_if(m_voices, [&](const Entry& e) { return e.voice.id == voice; });
  m_backend->stop(voice);
}

void AudioModule::stopAll(const AudioSource& owner) {
  // Ids are gathered first because stop erases from m_voices, which would invalidate the loop's
  // iterators.
  std::vector<VoiceId> ids;
  for (const Entry& e : m_voices)
    if (e.voice.owned && e.voice.owner == &owner) ids.push_back(e.voice.id);
  for (VoiceId id : ids)
    stop(id);
}

const Voice* AudioModule::find(VoiceId voice) const {
  for (const Entry& e : m_voices)
    if (e.voice.id == voice) return &e.voice;
  return nullptr;
}

bool AudioModule::over(const Voice& v) const {
  if (v.owned && !v.owner) return true;
  if (v.loop) return false;
  const double played = (m_engine.time().realTime() - v.start) * v.pitch;
  return played + kClockSlack >= v.clip->length();
}

// Source volume 0.5, voice factor 0.8 and bus volume 0.5 give 0.2. The listener volume is left
// out, as the backend applies it over all voices.
float AudioModule::volumeOf(const Voice& v) const {
  const AudioSource* owner = v.owner.get();
  const float own = owner ? owner->volume() * v.volume : v.volume;
  return own * busVolume(owner ? owner->bus() : v.bus);
}

float AudioModule::panOf(const Voice& v) const {
  const Camera* camera = v.position ? Camera::main(m_engine) : nullptr;
  if (!camera) return 0;
  // With a half width of 8 and the camera at x 10, a sound at x 14 pans to 0.5, and one at x 30
  // gives 2.5, clamped to 1.
  const float half = camera->halfExtents().x;
  if (!(half > 0)) return 0;
  const float dx = v.position->x - camera->transform().position().x;
  return std::clamp(dx / half, -1.0f, 1.0f);
}

float AudioModule::heardVolume(VoiceId voice) const {
  const Voice* v = find(voice);
  return v && !over(*v) ? volumeOf(*v) : 0;
}

float AudioModule::pan(VoiceId voice) const {
  const Voice* v = find(voice);
  return v && !over(*v) ? panOf(*v) : 0;
}

bool AudioModule::isPlaying(VoiceId voice) const {
  const Voice* v = find(voice);
  return v && !over(*v);
}

float AudioModule::time(VoiceId voice) const {
  const Voice* v = find(voice);
  if (!v || over(*v)) return 0;
  const double played = (m_engine.time().realTime() - v->start) * v->pitch;
  // A looping 2 s clip at pitch 1.5 has played 4.5 s after 3 s, so the result is 0.5.
  return static_cast<float>(std::fmod(played, static_cast<double>(v->clip->length())));
}

// The pointers lead into m_voices, so they hold only until a voice is next started, stopped or
// removed at the end of a frame.
std::vector<const Voice*> AudioModule::playing() const {
  std::vector<const Voice*> out;
  for (const Entry& e : m_voices)
    if (!over(e.voice)) out.push_back(&e.voice);
  return out;
}

void AudioModule::setListenerVolume(float volume) {
  m_listenerVolume = std::clamp(volume, 0.0f, 1.0f);
  m_backend->setListenerVolume(m_listenerVolume);
}

void AudioModule::setBusVolume(AudioBus bus, float volume) {
  m_busVolume[static_cast<int>(bus)] = std::clamp(volume, 0.0f, 1.0f);
}

void AudioModule::endFrame(Engine&) {
  std::vector<VoiceId> ended;
  for (Entry& e : m_voices) {
    if (over(e.voice)) {
      ended.push_back(e.voice.id);
      continue;
    }
    const float heard = volumeOf(e.voice);
    // Comparing with the value last sent keeps unchanged voices from causing a backend call every
    // frame.
    if (heard != e.sentVolume) m_backend->setVolume(e.voice.id, e.sentVolume = heard);
    const float pan = panOf(e.voice);
    if (pan != e.sentPan) m_backend->setPan(e.voice.id, e.sentPan = pan);
  }
  // In one pass: stopping them one by one would look through every voice for each. Ids rise
  // with the voices' order, so the list of ended ones is sorted.
  std::erase_if(m_voices, [&](const Entry& e) {
    return std::binary_search(ended.begin(), ended.end(), e.voice.id);
  });
  // The backend must be told as well, since a voice that lost its source may still be sounding
  // there.
  for (VoiceId id : ended)
    m_backend->stop(id);
}

VoiceId playClipAtPoint(Engine& engine, const AudioClipHandle& clip, Vec3 position, float volume) {
  return AudioModule::of(engine).play(clip, volume, 1, false, nullptr, position);
}

void FieldTraits<AudioClipHandle>::read(const json& j, AudioClipHandle& v, LoadContext& ctx) {
  readNamedAsset(j, v, ctx, "sound recipe",
                 [](Engine& e, const std::string& name) { return AudioModule::of(e).clip(name); });
}

json FieldTraits<AudioClipHandle>::write(const AudioClipHandle& v, DumpContext&) {
  return v ? json(v->name()) : json(nullptr);
}

} // namespace gf
