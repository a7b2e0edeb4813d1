#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.hpp"

struct Mix_Chunk;

namespace gf {

/// Plays voices on the audio device through SDL_mixer, one mixer channel per voice. Clips are
/// converted to the device's format once per clip and pitch.
class SdlAudioBackend final : public AudioBackend {
public:
  /// Opens the default audio device; nullptr (with the reason in `whyNot`) when there is none.
  static std::unique_ptr<SdlAudioBackend> open(std::string& whyNot);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  const char* name() const override { return "SDL_mixer"; }
  void start(VoiceId voice, const AudioClipHandle& clip, float volume, float pitch,
             bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  void setPan(VoiceId voice, float pan) override;
  void setListenerVolume(float volume) override;

private:
  struct Converted {
    AudioClipHandle clip; // keeps the key's clip alive
    std::vector<unsigned char> data;
    Mix_Chunk* chunk = nullptr;
  };

  SdlAudioBackend(int frequency, unsigned short format, int channels);
  Mix_Chunk* chunkFor(const AudioClipHandle& clip, float pitch);
  /// The mixer channel still playing `voice`, or -1.
  int channelOf(VoiceId voice) const;

  int m_frequency;
  unsigned short m_format;
  int m_channels;
  std::map<std::pair<const AudioClip*, int>, Converted> m_chunks;
  std::map<VoiceId, int> m_voiceChannel;
  std::vector<VoiceId> m_channelVoice; // by mixer channel: the last voice started there
};

} // namespace gf
