#pragma once

#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"

namespace gf {

class Canvas;

/// The rectangle of a user-interface element, laid out inside its parent's rectangle (the
/// canvas's rectangle for a child of the `Canvas` object). Units are canvas units, y up.
///
/// The anchors pick a point or a stretch of the parent's rectangle (0..1 across and up); the
/// element's size is the anchors' stretch plus `sizeDelta`; its pivot point sits at the
/// anchors' reference point plus `anchoredPosition`. The object's local scale (x, y) scales the
/// element and its children about the pivot; rotation is not used.
class RectTransform : public Component {
public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// The point the element is placed by, 0..1 of its own size.
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  static void describe(Schema<RectTransform>& s);

  /// Where the element is on its canvas.
  struct Placement {
    Vec2 origin; // the pivot point, in canvas units
    Vec2 scale{1, 1};
    Vec2 size; // in the element's own units
    Vec2 pivot;
    /// The point at `local` (relative to the pivot, own units) in canvas units.
    Vec2 toCanvas(Vec2 local) const { return origin + Vec2{local.x * scale.x, local.y * scale.y}; }
    /// The corners bottom-left, bottom-right, top-right, top-left in canvas units.
    void corners(Vec2 out[4]) const;
  };
  Placement placement() const;

  /// The element's size in its own units.
  Vec2 size() const { return placement().size; }
  /// The rectangle relative to the pivot: its bottom-left corner and its size.
  Vec2 rectMin() const;
  /// The canvas this element belongs to, or nullptr.
  Canvas* canvas() const;
  /// The corners (bottom-left, bottom-right, top-right, top-left) in screen pixels.
  void screenCorners(Vec2 out[4]) const;
  /// The box around the rectangle in screen pixels (`min` bottom-left, `max` top-right).
  void screenRect(Vec2& min, Vec2& max) const;
  bool containsScreenPoint(Vec2 screen) const;
};

/// Converts `screenPoint` (pixels) into `rect`'s local space: canvas units relative to its
/// pivot, undoing the scale (for a world-space canvas, the point on the canvas's plane under
/// the screen point). Returns false (and leaves `localPoint`) when the element is on no
/// canvas or has a zero scale.
bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        Vec2& localPoint);

} // namespace gf
