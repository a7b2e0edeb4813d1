/*
 * Eases the camera's x toward a target that room changes replace, leaving y and z as they were.
 */
#include "game/kit/core/CameraController.hpp"

#include "engine/core/time.hpp"

#include "game/motion/smooth_damp.hpp"

void CameraController::describe(gf::Schema<CameraController>& s) {
  s.field("speed", &CameraController::speed)
      .field("currentPosX", &CameraController::currentPosX)
      .field("velocity", &CameraController::velocity);
}

void CameraController::onUpdate() {
  gf::Vec3 p = transform().position();
  // `velocity.x` carries over between frames, so a new target in mid-glide bends the motion
  // instead of restarting it from rest.
  p.x = motion::smoothDamp(p.x, currentPosX, velocity.x, speed, time().deltaTime());
  transform().setPosition(p);
}

void CameraController::MoveToNewRoom(gf::Transform& _newRoom) {
  currentPosX = _newRoom.position().x;
}

GF_REGISTER_COMPONENT(CameraController)
