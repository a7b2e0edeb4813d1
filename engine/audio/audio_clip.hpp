#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/registry.hpp"

namespace gf {

/// A sound: mono samples in -1..1 at a fixed rate, made from a recipe under content/sounds/
/// (docs/sound-format.md). Immutable; sources and voices share it.
class AudioClip {
public:
  /// The rate of every synthesised clip, in samples per second.
  static constexpr int kSampleRate = 22050;

  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate)
      : m_name(std::move(name)), m_samples(std::move(samples)), m_sampleRate(sampleRate) {}

  /// The recipe name ("jump" for content/sounds/jump.json).
  const std::string& name() const { return m_name; }
  const std::vector<float>& samples() const { return m_samples; }
  int sampleRate() const { return m_sampleRate; }
  /// Seconds of one play at pitch 1.
  float length() const { return static_cast<float>(m_samples.size()) / m_sampleRate; }

private:
  std::string m_name;
  std::vector<float> m_samples;
  int m_sampleRate;
};

using AudioClipHandle = std::shared_ptr<const AudioClip>;

/// An audio clip field holds the recipe's name ("jump"), loaded through the audio module's
/// cache; null for none.
template <> struct FieldTraits<AudioClipHandle> {
  static constexpr const char* kind = "audio clip";
  static void read(const json& j, AudioClipHandle& v, LoadContext& ctx);
  static json write(const AudioClipHandle& v, DumpContext&);
};

} // namespace gf
