#pragma once

#include <array>
#include <span>
#include <utility>

namespace gf {

/// The two groups of sounds the player sets apart: music and everything else. Each has a volume
/// of its own in the audio module.
enum class AudioBus { Effects, Music };

inline std::span<const std::pair<AudioBus, const char*>> enumNames(AudioBus) {
  static constexpr std::array<std::pair<AudioBus, const char*>, 2> kNames = {{
      {AudioBus::Effects, "Effects"},
      {AudioBus::Music, "Music"},
  }};
  return kNames;
}

} // namespace gf
