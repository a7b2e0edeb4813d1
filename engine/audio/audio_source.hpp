#pragma once

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_bus.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

namespace gf {

/// Plays clips on its object: one clip of its own (`play`, `stop`, `isPlaying`, `time`) and any
/// number of overlapping one-shots. Its sounds stop when it is disabled or destroyed. Playing
/// state follows the unscaled frame clock (see `AudioModule`), the same with or without a device.
class AudioSource : public Component {
public:
  static void describe(Schema<AudioSource>& s);

  const AudioClipHandle& clip() const { return m_clip; }
  /// Sets the clip of `play`; a playing clip plays on until stopped or over.
  void setClip(AudioClipHandle clip) { m_clip = std::move(clip); }
  /// 0..1; applies to the sounds playing too, from the end of the frame.
  float volume() const { return m_volume; }
  void setVolume(float volume) { m_volume = volume; }
  /// Playback speed (2: an octave up, over in half the time); read when a sound starts.
  float pitch() const { return m_pitch; }
  void setPitch(float pitch) { m_pitch = pitch; }
  bool loop() const { return m_loop; }
  void setLoop(bool loop) { m_loop = loop; }
  /// Music or effects: whose volume its sounds follow (also while they play).
  AudioBus bus() const { return m_bus; }
  void setBus(AudioBus bus) { m_bus = bus; }

  /// Plays the clip from its beginning, restarting it when it is playing. Nothing happens
  /// without a clip or while the source is disabled or its object inactive.
  void play();
  /// Stops the clip of `play` (one-shots play on).
  void stop();
  /// Plays `clip` once at this source's volume times `volumeScale`, over whatever plays.
  void playOneShot(const AudioClipHandle& clip, float volumeScale = 1);
  /// True from `play` until the clip is over (never over while looping) or stopped; one-shots
  /// do not count.
  bool isPlaying() const;
  /// Seconds into the clip of `play` (wrapped for a loop); 0 when not playing.
  float time() const;

  void onEnable() override;
  void onDisable() override;

private:
  AudioClipHandle m_clip;
  float m_volume = 1;
  float m_pitch = 1;
  bool m_loop = false;
  bool m_playOnAwake = false;
  AudioBus m_bus = AudioBus::Effects;
  VoiceId m_voice = 0;
};

} // namespace gf
