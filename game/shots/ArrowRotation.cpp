/*
 * Recomputes the object's rotation from the pointer every frame, keeping no state in between.
 */
#include "game/shots/ArrowRotation.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "game/player/aiming.hpp"

namespace {

/// The turn is this many times the pointer's angle.
constexpr float kTurnFactor = 4;

} // namespace

void ArrowRotation::describe(gf::Schema<ArrowRotation>&) {}

void ArrowRotation::onUpdate() {
  const gf::Ref<gf::Camera> camera = gf::Camera::main(engine());
  // The pointer is in screen coordinates, so the object's position is converted before the two are
  // subtracted.
  const gf::Vec3 here = camera->worldToScreenPoint(transform().position());
  const gf::Vec2 pointer = input().pointerPosition();
  const float a = aiming::angleDegrees(pointer - here.xy());
  // An angle of 30 degrees turns the object to 120.
  transform().setRotation(gf::Quat::axisAngle({0, 0, 1}, kTurnFactor * a));
}

GF_REGISTER_COMPONENT(ArrowRotation)
