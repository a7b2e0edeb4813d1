#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.hpp"

namespace gf {

class Engine;
class Painter;

/// An outline for the debug overlay, in world units (a closed loop).
struct DebugShape {
  std::vector<Vec2> points;
  bool trigger = false;
};
/// Fills in the outlines of every collider (the physics layer provides it).
using DebugShapeSource = std::function<void(Engine&, std::vector<DebugShape>&)>;

/// What the debug overlay adds to a frame.
struct FrameOverlay {
  /// Outlines of colliders (green) and triggers (yellow).
  bool colliders = false;
  /// Frame time and object count in the top-left corner.
  bool stats = false;
  DebugShapeSource shapes;
};

/// Draws one frame of `engine` as the player sees it: the world through the main camera (with
/// its shake), sprites, trails and particles in sorting order, then every canvas, then the
/// overlay.
void drawFrame(Engine& engine, Painter& painter, const FrameOverlay& overlay);

} // namespace gf
