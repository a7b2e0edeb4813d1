#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.hpp"

namespace gf {

/// Synthesises the clip that a sound recipe describes (docs/sound-format.md): a short effect
/// (one wave with a pitch sweep, an envelope, noise, duty and volume) or a music loop (note
/// sequences on a few voices). The same recipe gives the same samples every time. Throws
/// `LoadError` naming `file` and the JSON pointer of a bad value.
AudioClipHandle synthesizeSound(const nlohmann::json& recipe, std::string name,
                                const std::string& file);

/// Reads and synthesises the recipe file `path`; throws `LoadError`.
AudioClipHandle loadSound(const std::filesystem::path& path, std::string name);

} // namespace gf
