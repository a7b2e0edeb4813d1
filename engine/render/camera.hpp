#pragma once

#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"

namespace gf {

/// An orthographic camera looking along +z at the x-y plane. The view is centred on the
/// object's world x and y and is `2 * orthographicSize` world units tall; its width follows the
/// screen's aspect. The camera's rotation is ignored.
///
/// Coordinate spaces: world units; screen space in pixels of the logical view (`screenSize`),
/// origin bottom-left, y up; viewport space 0..1 across and up. A z given with a screen or
/// viewport point is the distance in front of the camera, and points converted to screen or
/// viewport space carry their distance in z.
///
/// Conversions use the camera's transform only: a camera shake moves the drawn view, never
/// what these return.
class Camera : public Component {
public:
  /// Half the view height in world units.
  float orthographicSize = 5;
  /// What shows where nothing is drawn.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  static void describe(Schema<Camera>& s);

  /// The main camera of `engine`: the first active, enabled camera tagged "MainCamera", else the
  /// first active, enabled camera (active scene first, then the persistent one), else nullptr.
  static Camera* main(const Engine& engine);

  /// Screen size in pixels (the logical view).
  Vec2 pixelSize() const;
  /// Width over height of the view.
  float aspect() const;
  /// Screen pixels per world unit.
  float pixelsPerUnit() const;
  /// Half the view width and height in world units.
  Vec2 halfExtents() const;

  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 screenToViewportPoint(Vec3 screen) const;
  Vec3 viewportToScreenPoint(Vec3 viewport) const;
};

} // namespace gf
