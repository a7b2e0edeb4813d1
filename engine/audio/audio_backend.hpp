#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.hpp"

namespace gf {

/// Names one playing sound across the audio module and its backend.
using VoiceId = std::uint64_t;

/// Where voices become sound. The audio module keeps the state of every voice (what plays,
/// since when, until when) and tells the backend; a backend only makes it heard, so game logic
/// runs the same with or without a device.
class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  /// For the log: "silent", "SDL_mixer".
  virtual const char* name() const = 0;
  /// Starts `clip` from its beginning at `volume` (0..1) and `pitch` (playback speed, above 0).
  virtual void start(VoiceId voice, const AudioClipHandle& clip, float volume, float pitch,
                     bool loop) = 0;
  /// Stops a voice; a voice that already ended is ignored.
  virtual void stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  /// Where a voice is heard from left (-1) through the middle (0) to right (1).
  virtual void setPan(VoiceId voice, float pan) = 0;
  /// The global listener volume (0..1) over every voice.
  virtual void setListenerVolume(float volume) = 0;
};

/// No device (headless runs, CI): nothing is heard; the module's state is all there is.
class SilentAudioBackend final : public AudioBackend {
public:
  const char* name() const override { return "silent"; }
  void start(VoiceId, const AudioClipHandle&, float, float, bool) override {}
  void stop(VoiceId) override {}
  void setVolume(VoiceId, float) override {}
  void setPan(VoiceId, float) override {}
  void setListenerVolume(float) override {}
};

} // namespace gf
