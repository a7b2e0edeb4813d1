/*
 * Flattens the canvases of the scene into one back-to-front list of elements, which serves both
 * pointer hits and painting. Drawing walks the list forwards and hit testing walks it backwards,
 * so what is painted last is hit first. Images are drawn by fill method, as a whole body, a fan of
 * triangles or a clipped body; text is sized from its canvas's scale. The list holds raw pointers
 * into the scene, so it is usable only while those objects live.
 */
#include "engine/ui/ui_elements.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/render/painter.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace gf {
namespace {

// Adds a parent before its children, so children draw over it. An inactive child drops its whole
// subtree, while one without a `RectTransform` is passed through and its descendants are still
// collected.
void collect(const SceneObject& o, Canvas& canvas, std::vector<UiElement>& out) {
  for (const Transform* child : o.transform().children()) {
    const SceneObject& c = child->object();
    if (!c.activeInHierarchy() || c.getComponent<Canvas>()) continue; // nested canvases sort alone
    if (RectTransform* rect = c.getComponent<RectTransform>()) {
      Image* image = c.getComponent<Image>();
      Text* text = c.getComponent<Text>();
      // The element is kept even with both pointers null, since another component on the object
      // may still take pointer events.
      out.push_back({rect, &canvas, image && image->enabled() ? image : nullptr,
                     text && text->enabled() ? text : nullptr});
    }
    collect(c, canvas, out);
  }
}

/// A point on the unit square's border (-1..1) in the direction `angle` (radians).
Vec2 squareBorder(float angle) {
  const Vec2 d{std::cos(angle), std::sin(angle)};
  // The larger part becomes exactly 1 or -1: 45 degrees gives (0.71, 0.71) / 0.71 = (1, 1), a
  // corner. It can't be zero for a unit vector.
  const float m = std::max(std::abs(d.x), std::abs(d.y));
  return d / m;
}

/// The radial fill: a fan from the centre, sampled every eighth turn from an axis, so every
/// sample between the ends is a midpoint or a corner of the rect's border.
void radialFill(const Image& image, const Vec2 corners[4], Color color, Painter& painter) {
  constexpr float kEighth = 0.78539816f;
  const int origin = (image.fillOrigin % 4 + 4) % 4; // 0 bottom, 1 right, 2 top, 3 left
  // In quarter turns: origin 0 starts at 270 degrees (bottom), origin 1 at 360, which is the
  // right.
  const float start = static_cast<float>(origin + 3) * 2 * kEighth;
  const float dir = image.fillClockwise ? -1.0f : 1.0f;
  const float sweep = std::clamp(image.fillAmount, 0.0f, 1.0f) * 8 * kEighth;
  if (sweep <= 0) return;
  // Bilinear map from the square -1..1 to the (possibly scaled) rect corners.
  auto at = [&](Vec2 s) {
    const float u = (s.x + 1) / 2, v = (s.y + 1) / 2;
    const Vec2 bottom = corners[0] + (corners[1] - corners[0]) * u;
    const Vec2 top = corners[3] + (corners[2] - corners[3]) * u;
    // The texture's v runs opposite to the square's, so the top edge samples v = 0.
    return Painter::Vertex{bottom + (top - bottom) * v, color, {u, 1 - v}};
  };
  std::vector<float> angles;
  // The strict comparison keeps the end from being added twice. A fill of 0.3 sweeps 2.4 eighths:
  // samples 0, 1, 2 and then 2.4, making three triangles.
  for (int i = 0; i * kEighth < sweep; ++i)
    angles.push_back(i * kEighth);
  angles.push_back(sweep);
  std::vector<Painter::Vertex> tris;
  const Painter::Vertex centre = at({0, 0});
  for (std::size_t i = 1; i < angles.size(); ++i) {
    tris.push_back(centre);
    tris.push_back(at(squareBorder(start + dir * angles[i - 1])));
    tris.push_back(at(squareBorder(start + dir * angles[i])));
  }
  painter.triangles(tris, image.sprite);
}

/// The image over corners `c` (its rectangle on the screen): one quad, or its slices or tiles
/// laid out in canvas units and carried onto the corners.
void drawBody(const UiElement& e, const Vec2 c[4], Color color, Painter& painter) {
  const Image& image = *e.image;
  if (image.drawMode == DrawMode::Simple || !image.sprite)
    return painter.quad(c, color, image.sprite);
  const Vec2 size = e.rect->size();
  if (size.x <= 0 || size.y <= 0) return;
  // Screen vectors for one canvas unit along the bottom and left edges, so pieces follow the
  // rectangle's rotation and scale. With 200 units across 300 pixels, a piece edge at x = 20 lands
  // 30 pixels along.
  const Vec2 ex = (c[1] - c[0]) / size.x, ey = (c[3] - c[0]) / size.y;
  auto at = [&](float x, float y) { return c[0] + ex * x + ey * y; };
  for (const SlicePiece& p : slicePieces(*image.sprite, image.drawMode, size, image.pixelScale)) {
    const Vec2 q[4] = {at(p.min.x, p.min.y), at(p.max.x, p.min.y), at(p.max.x, p.max.y),
                       at(p.min.x, p.max.y)};
    painter.quad(q, color, image.sprite, p.uvMin, p.uvMax);
  }
}

void drawImage(const UiElement& e, Vec2 shift, Painter& painter) {
  const Image& image = *e.image;
  Vec2 c[4];
  e.rect->screenCorners(c);
  for (Vec2& p : c)
    p += shift;
  const Color color = image.drawColor();
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  switch (image.fillMethod) {
  case FillMethod::None:
    return drawBody(e, c, color, painter);
  case FillMethod::Radial360:
    return radialFill(image, c, color, painter);
  case FillMethod::Horizontal:
  case FillMethod::Vertical: {
    // Wipes show the whole image through a clip, so sprites keep their exact pixels.
    const bool horizontal = image.fillMethod == FillMethod::Horizontal;
    const bool fromEnd = image.fillOrigin == 1;
    // The clip is cut from the upright bounds of the corners, so a rotated image is still wiped
    // along the screen's axes. For x from 100 to 300 and a fill of 0.25, the clip keeps 100 to
    // 150, or 250 to 300 from the end.
    Vec2 min = c[0], max = c[0];
    for (const Vec2& p : c) {
      min = {std::min(min.x, p.x), std::min(min.y, p.y)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    const Vec2 size = max - min;
    if (horizontal && fromEnd)
      min.x = max.x - size.x * fill;
    else if (horizontal)
      max.x = min.x + size.x * fill;
    else if (fromEnd)
      min.y = max.y - size.y * fill;
    else
      max.y = min.y + size.y * fill;
    painter.clip(min, max);
    drawBody(e, c, color, painter);
    painter.unclip();
    return;
  }
  }
}

void drawText(const UiElement& e, Vec2 shift, Painter& painter) {
  const Text& t = *e.text;
  const float k = e.canvas->pixelsPerUnit();
  const RectTransform::Placement p = e.rect->placement();
  Vec2 min, max;
  e.rect->screenRect(min, max);
  min += shift;
  max += shift;
  // The absolute value keeps the size positive under a mirrored scale.
  const int px = static_cast<int>(std::lround(t.fontSize * k * std::abs(p.scale.y)));
  // Relies on `TextAnchor` listing rows of three from the top: MiddleRight is 5, so 5 % 3 = 2 is
  // right and 5 / 3 = 1 is middle. Reordering the enum would misplace text.
  const int a = static_cast<int>(t.alignment);
  const HAlign h = a % 3 == 0 ? HAlign::Left : a % 3 == 1 ? HAlign::Center : HAlign::Right;
  const VAlign v = a / 3 == 0 ? VAlign::Top : a / 3 == 1 ? VAlign::Middle : VAlign::Bottom;
  painter.text(t.text, px, {t.color.r, t.color.g, t.color.b, t.color.a * t.fade}, min, max, h, v);
}

} // namespace

SceneObject& UiElement::object() const { return rect->object(); }

// A disabled image or text is already null here, so its `raycastTarget` no longer counts.
bool UiElement::catchesPointers() const {
  if (image && image->raycastTarget) return true;
  if (text && text->raycastTarget) return true;
  const auto& list = object().components();
  return std::any_of(list.begin(), list.end(),
                     [](const auto& c) { return c->enabled() && c->wantsPointerEvents(); });
}

std::vector<UiElement> collectUiElements(const Engine& engine) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : engine.findObjectsOfType<Canvas>())
    if (c->enabled()) canvases.push_back(c);
  // Stability keeps canvases of equal `sortingOrder` in the order the engine found them.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  std::vector<UiElement> out;
  for (Canvas* c : canvases)
    collect(c->object(), *c, out);
  return out;
}

// The result points into `elements`, so it lasts only as long as that vector is unchanged.
// Elements that don't catch pointers are skipped, letting the pointer reach what lies below.
const UiElement* hitTest(const std::vector<UiElement>& elements, Vec2 screen) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (it->catchesPointers() && it->rect->containsScreenPoint(screen)) return &*it;
  return nullptr;
}

void drawUi(const std::vector<UiElement>& elements, Vec2 worldShift, Painter& painter) {
  for (const UiElement& e : elements) {
    const Vec2 shift = e.canvas->renderMode == RenderMode::WorldSpace ? worldShift : Vec2{};
    // The image goes first so that text on the same element stays readable over it.
    if (e.image) drawImage(e, shift, painter);
    if (e.text) drawText(e, shift, painter);
  }
}

} // namespace gf
