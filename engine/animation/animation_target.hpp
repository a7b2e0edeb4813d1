#pragma once

#include <string>

#include "engine/core/math.hpp"

namespace gf {

/// Implemented by a component that shows a sprite (the sprite renderer), so that a clip's sprite
/// track can change it without the animation layer knowing the renderer. The controller calls
/// every such component on its own object, each frame that its clip has a sprite track.
class SpriteFrameTarget {
public:
  virtual ~SpriteFrameTarget() = default;
  /// Shows the sprite named `frame` (a sprite recipe name under content/sprites/).
  virtual void setSpriteFrame(const std::string& frame) = 0;
};

/// Implemented by a component with a tint colour; driven by a clip's colour track the same way.
class ColorTarget {
public:
  virtual ~ColorTarget() = default;
  /// Sets the tint colour (components 0..1).
  virtual void setAnimatedColor(const Color& color) = 0;
};

} // namespace gf
