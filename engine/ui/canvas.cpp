/*
 * Converts between canvas units and screen pixels, and gives the root rectangle that
 * RectTransform::placement() starts from. A screen-space canvas needs just a factor from the
 * screen and reference sizes; a world-space one goes through its object's matrix and the main
 * camera. Nothing is cached, so results follow the current screen, camera and transform.
 */
#include "engine/ui/canvas.hpp"

#include <array>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/rect_transform.hpp"

namespace gf {

std::span<const std::pair<RenderMode, const char*>> enumNames(RenderMode) {
  static constexpr std::array<std::pair<RenderMode, const char*>, 2> kNames = {{
      {RenderMode::ScreenSpace, "ScreenSpace"},
      {RenderMode::WorldSpace, "WorldSpace"},
  }};
  return kNames;
}

void Canvas::describe(Schema<Canvas>& s) {
  s.field("renderMode", &Canvas::renderMode);
  s.field("referenceResolution", &Canvas::referenceResolution);
  s.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  s.field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const {
  const Vec2 screen = screenSize(engine());
  // A reference side of zero or less can't be divided by, so the units are then plain pixels.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blend in log space so that a width match and a height match meet halfway sensibly.
  const float w = std::log2(screen.x / referenceResolution.x);
  const float h = std::log2(screen.y / referenceResolution.y);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // A 2560x720 screen against 1280x720 gives w = 1 and h = 0; at m = 0.5 the factor is 2^0.5,
  // about 1.41.
  return std::exp2(w + (h - w) * m);
}

Vec2 Canvas::size() const {
  if (renderMode == RenderMode::ScreenSpace) return screenSize(engine()) / scaleFactor();
  const RectTransform* own = getComponent<RectTransform>();
  return own ? own->sizeDelta : Vec2{100, 100};
}

Vec2 Canvas::pivot() const {
  if (renderMode == RenderMode::ScreenSpace) return {0, 0};
  const RectTransform* own = getComponent<RectTransform>();
  return own ? own->pivot : Vec2{0.5f, 0.5f};
}

float Canvas::pixelsPerUnit() const {
  if (renderMode == RenderMode::ScreenSpace) return scaleFactor();
  // Measures one vertical unit on the screen. Without a main camera both points come back
  // unchanged, which makes this 1.
  return (canvasToScreen({0, 1}) - canvasToScreen({0, 0})).length();
}

Vec2 Canvas::canvasToScreen(Vec2 point) const {
  if (renderMode == RenderMode::ScreenSpace) return point * scaleFactor();
  const Camera* camera = Camera::main(engine());
  if (!camera) return point;
  return camera->worldToScreenPoint(transform().worldMatrix().apply(Vec3(point))).xy();
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const {
  if (renderMode == RenderMode::ScreenSpace) return screen / scaleFactor();
  const Camera* camera = Camera::main(engine());
  if (!camera) return screen;
  // Onto the canvas's plane: the x-y plane of its object.
  const Vec3 world = camera->screenToWorldPoint(Vec3(screen));
  // The object's own z replaces the one the camera returned before the matrix is undone.
  const Vec3 local =
      transform().worldMatrix().inverse().apply({world.x, world.y, transform().position().z});
  return local.xy();
}

GF_REGISTER_COMPONENT(Canvas)

} // namespace gf
