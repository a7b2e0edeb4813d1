#pragma once

#include "engine/core/math.hpp"

namespace gf {

class Engine;

/// The logical view the game is drawn at; the window letterboxes it.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

/// The size of screen space in pixels (origin bottom-left, y up): the logical view of the
/// presentation, 1280x720 unless it was installed with another size.
Vec2 screenSize(const Engine& engine);

} // namespace gf
