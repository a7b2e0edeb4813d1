#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_bus.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace gf {

class AudioSource;

/// One playing sound. A voice plays from the frame it was started for its clip's length
/// divided by its pitch, or until stopped; looping voices play until stopped.
struct Voice {
  VoiceId id = 0;
  AudioClipHandle clip;
  /// Volume of an unowned voice; for a voice of a source, the factor on the source's volume.
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  /// The unscaled clock when it started, in seconds.
  double start = 0;
  /// The source it belongs to, if any: it stops with the source and follows its volume.
  Ref<AudioSource> owner;
  bool owned = false;
  /// Where a sound played at a point plays.
  std::optional<Vec3> position;
  /// The bus of an unowned voice; a voice of a source is on its source's bus.
  AudioBus bus = AudioBus::Effects;
};

/// Keeps every voice of the engine, the global listener volume and the volume of each bus, loads
/// sound recipes by name and drives the backend. A sound played at a point is panned by where it
/// is across the main camera's view: fully left at the view's left edge or beyond, in the
/// middle at its centre, fully right at its right edge; other sounds play in the middle. Time is
/// the unscaled frame clock: sounds go on while the time scale is 0, as a device plays them, and a
/// voice reports playing for exactly its length.
class AudioModule : public EngineModule {
public:
  AudioModule(Engine& engine, std::unique_ptr<AudioBackend> backend);

  /// The engine's module, installed on first use (see `installAudioModule`).
  static AudioModule& of(Engine& engine);

  AudioBackend& backend() { return *m_backend; }
  /// The clip made from content/sounds/<name>.json, synthesised once. Throws `LoadError`.
  AudioClipHandle clip(const std::string& name);

  /// Starts a voice of `clip` (nothing plays for a null clip or a pitch at or below 0, and the
  /// id 0 is returned). `owner` ties it to a source; `position` marks a sound played at a point.
  VoiceId play(const AudioClipHandle& clip, float volume, float pitch, bool loop,
               AudioSource* owner = nullptr, std::optional<Vec3> position = std::nullopt);
  void stop(VoiceId voice);
  /// Stops every voice of `owner`.
  void stopAll(const AudioSource& owner);
  bool isPlaying(VoiceId voice) const;
  /// Seconds into the clip (wrapped for a loop), or 0 when the voice is not playing.
  float time(VoiceId voice) const;
  /// The voices playing now, oldest first.
  std::vector<const Voice*> playing() const;

  /// The global listener volume, 0..1, over every sound.
  float listenerVolume() const { return m_listenerVolume; }
  void setListenerVolume(float volume);
  /// The volume of every voice on `bus`, 0..1; applies to the voices playing too, from the end
  /// of the frame.
  float busVolume(AudioBus bus) const { return m_busVolume[static_cast<int>(bus)]; }
  void setBusVolume(AudioBus bus, float volume);
  /// The volume `voice` is heard at now (its own, its source's and its bus's), 0 when it is not
  /// playing.
  float heardVolume(VoiceId voice) const;
  /// Where `voice` is heard from, -1 (left) to 1 (right); 0 when it is not playing.
  float pan(VoiceId voice) const;

  /// Ends the voices that are over and follows the volumes of their sources.
  void endFrame(Engine& engine) override;

private:
  struct Entry {
    Voice voice;
    float sentVolume; // what the backend was last told
    float sentPan;
  };

  const Voice* find(VoiceId voice) const;
  bool over(const Voice& v) const;
  float volumeOf(const Voice& v) const;
  float panOf(const Voice& v) const;

  Engine& m_engine;
  std::unique_ptr<AudioBackend> m_backend;
  std::map<std::string, AudioClipHandle, std::less<>> m_clips;
  std::vector<Entry> m_voices;
  VoiceId m_nextVoice = 1;
  float m_listenerVolume = 1;
  float m_busVolume[2] = {1, 1};
};

/// Installs the audio module (once; later calls return the same module): the silent backend in
/// headless runs or when no audio device opens (logged), SDL_mixer otherwise.
AudioModule& installAudioModule(Engine& engine);
/// Installs it with a given backend (tests); an installed module is kept as it is.
AudioModule& installAudioModule(Engine& engine, std::unique_ptr<AudioBackend> backend);

/// Plays `clip` once at the world point `position` at `volume` on the effects bus, panned by
/// where the point is in the view; the sound belongs to no object, so it outlives its caller's.
VoiceId playClipAtPoint(Engine& engine, const AudioClipHandle& clip, Vec3 position,
                        float volume = 1);

} // namespace gf
