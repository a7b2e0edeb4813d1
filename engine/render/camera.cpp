/*
 * Picks the main camera and converts points between world, viewport and screen space. Viewport
 * space is the hub: world and screen points each convert to and from it, and the direct
 * world-screen conversions chain two of those steps. Sizes are worked out from the current screen
 * size on each call, so nothing here is cached.
 */
#include "engine/render/camera.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/screen.hpp"

namespace gf {

void Camera::describe(Schema<Camera>& s) {
  s.field("orthographicSize", &Camera::orthographicSize);
  s.field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main(const Engine& engine) {
  const std::vector<Camera*> all = engine.findObjectsOfType<Camera>();
  Camera* first = nullptr;
  for (Camera* c : all) {
    // Skipped before the tag test, so a disabled tagged camera cannot win over an enabled untagged
    // one.
    if (!c->enabled()) continue;
    if (c->object().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

Vec2 Camera::pixelSize() const { return screenSize(engine()); }

float Camera::aspect() const {
  const Vec2 size = pixelSize();
  return size.y > 0 ? size.x / size.y : 1.0f;
}

float Camera::pixelsPerUnit() const {
  // A view 720 pixels tall with orthographicSize 5 shows 10 units, giving 72 pixels per unit.
  return orthographicSize > 0 ? pixelSize().y / (2 * orthographicSize) : 1.0f;
}

Vec2 Camera::halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  const Vec3 eye = transform().position();
  const Vec2 half = halfExtents();
  // With orthographicSize 5 and the eye at y = 2, world y = 7 gives 5 / 10 + 0.5 = 1, the top
  // edge.
  return {(world.x - eye.x) / (2 * half.x) + 0.5f, (world.y - eye.y) / (2 * half.y) + 0.5f,
          world.z - eye.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
  // Undoes worldToViewportPoint term by term, so a change to one must be mirrored in the other.
  const Vec3 eye = transform().position();
  const Vec2 half = halfExtents();
  return {eye.x + (viewport.x - 0.5f) * 2 * half.x, eye.y + (viewport.y - 0.5f) * 2 * half.y,
          eye.z + viewport.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
  const Vec2 size = pixelSize();
  return {screen.x / size.x, screen.y / size.y, screen.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
  const Vec2 size = pixelSize();
  return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  return viewportToWorldPoint(screenToViewportPoint(screen));
}

GF_REGISTER_COMPONENT(Camera)

} // namespace gf
