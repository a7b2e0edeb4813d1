/*
 * Turns voices into SDL_mixer channels. A start converts the clip to the device's format, or
 * reuses an earlier conversion, then takes a free channel and records the pairing in both
 * directions. Later calls go through channelOf, which checks both records, so that a command for
 * an old voice does not reach a newer one on the same channel.
 */
#include "engine/audio/sdl_audio_backend.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/log.hpp"

namespace gf {
namespace {

constexpr int kMixerChannels = 32;

int mixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& whyNot) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    whyNot = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    whyNot = Mix_GetError();
    // Undoes the subsystem start, since no object exists yet whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may have opened with other values than those requested, and clips must be converted
  // to what it really uses.
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kMixerChannels);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, format, channels));
}

SdlAudioBackend::SdlAudioBackend(int frequency, unsigned short format, int channels)
    : m_frequency(frequency), m_format(format), m_channels(channels),
      m_channelVoice(kMixerChannels, 0) {}

SdlAudioBackend::~SdlAudioBackend() {
  // Channels must fall silent before their chunks are freed, and the chunks must go before the
  // mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [key, converted] : m_chunks)
    Mix_FreeChunk(converted.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::chunkFor(const AudioClipHandle& clip, float pitch) {
  // Pitch is keyed in thousandths, so 1.5 becomes 1500 and pitches that round to the same number
  // share one conversion.
  const std::pair<const AudioClip*, int> key{clip.get(),
                                             static_cast<int>(std::lround(pitch * 1000))};
  auto it = m_chunks.find(key);
  if (it != m_chunks.end()) return it->second.chunk;

  // Resampling from a rate scaled by the pitch plays the clip faster and higher.
  SDL_AudioCVT cvt;
  // At pitch 2 a 22050 Hz clip is declared as 44100 Hz, so its samples are used up in half the
  // time.
  const int rate = static_cast<int>(std::lround(clip->sampleRate() * pitch));
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, rate, m_format, static_cast<Uint8>(m_channels),
                        m_frequency) < 0) {
    Log::error(std::string("sound '") + clip->name() + "' cannot be converted: " + SDL_GetError());
    return nullptr;
  }
  Converted converted{clip, {}, nullptr};
  const std::size_t bytes = clip->samples().size() * sizeof(float);
  // SDL converts in place, so the buffer needs room for the largest intermediate size, not just
  // for the input.
  converted.data.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  if (bytes > 0) std::memcpy(converted.data.data(), clip->samples().data(), bytes);
  cvt.buf = converted.data.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::error(std::string("sound '") + clip->name() + "' cannot be converted: " + SDL_GetError());
    return nullptr;
  }
  converted.data.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  // The chunk points into this buffer without copying it, so the data must not be resized from
  // here on. Moving the entry into the map keeps the vector's storage where it is.
  converted.chunk =
      Mix_QuickLoad_RAW(converted.data.data(), static_cast<Uint32>(converted.data.size()));
  if (!converted.chunk) return nullptr;
  return m_chunks.emplace(key, std::move(converted)).first->second.chunk;
}

int SdlAudioBackend::channelOf(VoiceId voice) const {
  auto it = m_voiceChannel.find(voice);
  if (it == m_voiceChannel.end()) return -1;
  // The channel may have finished and been taken by a later voice.
  return m_channelVoice[it->second] == voice ? it->second : -1;
}

void SdlAudioBackend::start(VoiceId voice, const AudioClipHandle& clip, float volume, float pitch,
                            bool loop) {
  if (!clip || clip->samples().empty() || pitch <= 0) return;
  Mix_Chunk* chunk = chunkFor(clip, pitch);
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kMixerChannels) return; // every channel busy: not heard
  // Volume belongs to the channel and would otherwise carry over from the voice that had it
  // before.
  Mix_Volume(channel, mixVolume(volume));
  Mix_SetPanning(channel, 255, 255); // a reused channel drops the last voice's panning
  m_voiceChannel[voice] = channel;
  m_channelVoice[channel] = voice;
}

void SdlAudioBackend::stop(VoiceId voice) {
  const int channel = channelOf(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
  // Dropped even when the channel has passed to another voice, so the map does not keep ids that
  // were stopped.
  m_voiceChannel.erase(voice);
}

void SdlAudioBackend::setVolume(VoiceId voice, float volume) {
  const int channel = channelOf(voice);
  if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

void SdlAudioBackend::setPan(VoiceId voice, float pan) {
  const int channel = channelOf(voice);
  if (channel < 0) return;
  // Full on the near side, fading on the far one; the middle plays both at full.
  const float p = std::clamp(pan, -1.0f, 1.0f);
  const auto side = [](float v) {
    return static_cast<Uint8>(std::lround(255 * std::min(1.0f, v)));
  };
  // A pan of 0.5 gives 128 on the left and 255 on the right; at 0 both sides are 255.
  Mix_SetPanning(channel, side(1 - p), side(1 + p));
}

void SdlAudioBackend::setListenerVolume(float volume) { Mix_MasterVolume(mixVolume(volume)); }

} // namespace gf
