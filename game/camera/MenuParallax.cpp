/*
 * Derives a target from the pointer's viewport position each frame and eases the layer toward it,
 * keeping `velocity` between frames.
 */
#include "game/camera/MenuParallax.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "game/motion/smooth_damp.hpp"

void MenuParallax::onStart() { startPosition = transform().position().xy(); }

void MenuParallax::onUpdate() {
  const gf::Camera* camera = gf::Camera::main(engine());
  if (!camera) return;
  const gf::Vec2 pointer = input().pointerPosition();
  const gf::Vec3 viewport = camera->screenToViewportPoint({pointer.x, pointer.y, 0});
  // From a start of (2, 1) with a multiplier of 1, a pointer at mid-screen (0.5, 0.5) gives (2.5,
  // 1.5, 0).
  const gf::Vec3 target{startPosition.x + viewport.x * offsetMultiplier,
                        startPosition.y + viewport.y * offsetMultiplier, 0};

  transform().setPosition(
      motion::smoothDamp(transform().position(), target, velocity, smoothTime, time().deltaTime()));
}

GF_REGISTER_COMPONENT(MenuParallax)
