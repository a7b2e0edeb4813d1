#pragma once

#include <span>
#include <utility>

#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"

namespace gf {

/// Where a canvas is: over the whole screen, or placed in the world like a sprite (bars over
/// enemies).
enum class RenderMode { ScreenSpace, WorldSpace };
std::span<const std::pair<RenderMode, const char*>> enumNames(RenderMode);

/// The root of a user interface. Its descendants with a `RectTransform` are laid out in canvas
/// units inside the canvas's rectangle and drawn over the world, later siblings on top.
///
/// A screen-space canvas covers the screen; a canvas unit is `scaleFactor()` screen pixels, so
/// the canvas keeps `referenceResolution`'s proportions as the screen changes, blending between
/// matching the width (0) and the height (1). A world-space canvas is as large as its own
/// `RectTransform` (its size and pivot), one canvas unit being one unit of its object's local
/// space, and moves, turns and scales with its object; it is seen through the main camera.
class Canvas : public Component {
public:
  RenderMode renderMode = RenderMode::ScreenSpace;
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  /// Canvases are drawn (and take pointers) in increasing order.
  int sortingOrder = 0;

  static void describe(Schema<Canvas>& s);

  /// Screen pixels per canvas unit of a screen-space canvas.
  float scaleFactor() const;
  /// The canvas's own rectangle in canvas units (the screen for a screen-space canvas).
  Vec2 size() const;
  /// Its pivot (0..1), the origin of canvas space: (0, 0) on the screen.
  Vec2 pivot() const;
  /// Screen pixels per canvas unit, vertically (the size text is drawn at).
  float pixelsPerUnit() const;
  /// A point of canvas space (units from the pivot) on the screen, in pixels, and back. A
  /// world-space canvas needs the main camera; without one the point stays as it is.
  Vec2 canvasToScreen(Vec2 point) const;
  Vec2 screenToCanvas(Vec2 screen) const;
};

} // namespace gf
