#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"

/// The kit's room camera, on the main camera: glides horizontally to `currentPosX` with
/// critically damped smoothing, every frame. It never moves vertically and starts toward x = 0.
class CameraController : public gf::Component {
public:
  /// Smooth time of the glide, seconds.
  float speed = 0;
  /// The x the camera glides to.
  float currentPosX = 0;
  /// The glide's running velocity (only x changes), units per second.
  gf::Vec3 velocity;

  static void describe(gf::Schema<CameraController>& s);

  void onUpdate() override;

  /// Glides to the x of `_newRoom`'s position from the next frame on.
  void MoveToNewRoom(gf::Transform& _newRoom);
};
