/*
 * Works out where an element lies from its anchors, pivot, size and scale. placement() climbs
 * through the parents to the canvas and composes the result in canvas units; the corner, bounds
 * and hit-test methods build on it and use the canvas to cross to or from screen pixels. Nothing
 * is stored between calls, so each one repeats the climb.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/registry.hpp"
#include "engine/ui/canvas.hpp"

namespace gf {

void RectTransform::describe(Schema<RectTransform>& s) {
  s.field("anchorMin", &RectTransform::anchorMin);
  s.field("anchorMax", &RectTransform::anchorMax);
  s.field("pivot", &RectTransform::pivot);
  s.field("anchoredPosition", &RectTransform::anchoredPosition);
  s.field("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::Placement::corners(Vec2 out[4]) const {
  // Local points are measured from the pivot: a 100x40 size with pivot (0.5, 0.5) runs from (-50,
  // -20) to (50, 20).
  const Vec2 lo{-size.x * pivot.x, -size.y * pivot.y};
  const Vec2 hi = lo + size;
  out[0] = toCanvas(lo);
  out[1] = toCanvas({hi.x, lo.y});
  out[2] = toCanvas(hi);
  out[3] = toCanvas({lo.x, hi.y});
}

RectTransform::Placement RectTransform::placement() const {
  // 1. The parent's rectangle: another element, or the canvas itself.
  Placement parent;
  const Transform* up = transform().parent();
  const SceneObject* parentObject = up ? &up->object() : nullptr;
  const RectTransform* parentRect =
      parentObject ? parentObject->getComponent<RectTransform>() : nullptr;
  // An object with both a Canvas and a RectTransform counts as the canvas, which ends the
  // recursion there.
  if (parentRect && !parentObject->getComponent<Canvas>()) {
    parent = parentRect->placement();
  } else if (const Canvas* c = parentObject ? parentObject->getComponent<Canvas>() : nullptr) {
    parent = {{0, 0}, {1, 1}, c->size(), c->pivot()};
  }

  // 2. Anchors, size and pivot inside it.
  const Vec2 parentMin{-parent.size.x * parent.pivot.x, -parent.size.y * parent.pivot.y};
  const Vec2 a0{parentMin.x + parent.size.x * anchorMin.x,
                parentMin.y + parent.size.y * anchorMin.y};
  const Vec2 a1{parentMin.x + parent.size.x * anchorMax.x,
                parentMin.y + parent.size.y * anchorMax.y};
  // In a parent 400 wide with pivot 0.5, anchors 0.25 and 0.75 lie at -100 and 100, a stretch of
  // 200; a sizeDelta of -20 then leaves a width of 180. Equal anchors give no stretch, so
  // sizeDelta is the whole size.
  const Vec2 stretch = a1 - a0;
  const Vec2 pivotPoint = a0 + Vec2{stretch.x * pivot.x, stretch.y * pivot.y} + anchoredPosition;
  const Vec3 own = transform().localScale();
  return {parent.toCanvas(pivotPoint),
          {parent.scale.x * own.x, parent.scale.y * own.y},
          stretch + sizeDelta,
          pivot};
}

Vec2 RectTransform::rectMin() const {
  const Vec2 s = size();
  return {-s.x * pivot.x, -s.y * pivot.y};
}

Canvas* RectTransform::canvas() const {
  // The search starts at the parent, so a canvas on the element's own object is not taken.
  const Transform* up = transform().parent();
  return up ? up->object().getComponentInParent<Canvas>() : nullptr;
}

void RectTransform::screenCorners(Vec2 out[4]) const {
  // Without a canvas the corners stay in canvas units.
  placement().corners(out);
  if (const Canvas* c = canvas())
    for (int i = 0; i < 4; ++i)
      out[i] = c->canvasToScreen(out[i]);
}

void RectTransform::screenRect(Vec2& min, Vec2& max) const {
  Vec2 corners[4];
  screenCorners(corners);
  // Starts from a real corner, as starting from zero would pull the origin into the bounds.
  min = max = corners[0];
  for (const Vec2& p : corners) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
  const Canvas* c = canvas();
  if (!c) return false;
  // Test in canvas space, where the rectangle is upright even on a turned world canvas.
  const Vec2 p = c->screenToCanvas(screen);
  Vec2 corners[4];
  placement().corners(corners);
  // A negative scale can swap opposite corners, hence the min and max. Points on the edge count as
  // inside.
  const float x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
  const float y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
  return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        Vec2& localPoint) {
  const Canvas* c = rect.canvas();
  if (!c) return false;
  const RectTransform::Placement p = rect.placement();
  // A zero scale can't be undone; localPoint is left untouched on both failing paths.
  if (p.scale.x == 0 || p.scale.y == 0) return false;
  const Vec2 d = c->screenToCanvas(screenPoint) - p.origin;
  // The result is relative to the pivot: 30 canvas units right of it at scale 2 gives 15.
  localPoint = {d.x / p.scale.x, d.y / p.scale.y};
  return true;
}

GF_REGISTER_COMPONENT(RectTransform)

} // namespace gf
