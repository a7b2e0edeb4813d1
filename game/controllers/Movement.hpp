#pragma once

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class Collider;
class RigidBody;
} // namespace gf

/// A stand-alone keyboard-and-mouse character: runs along the "Horizontal" axis, jumps with the
/// space bar, and bashes off objects tagged "BashAble". Holding the right mouse button near one
/// stops time and shows `Arrow` on it; releasing the button puts the character on the object,
/// launches it toward the mouse pointer for `BashTime` seconds and pushes the object the other
/// way. Needs a rigid body and a box collider on its object, and a main camera in the scene.
class Movement : public gf::Component {
public:
  /// Run factor: the axis value times this is `Dir`.
  float Movement_Speed = 0;
  /// Looked up on the first frame.
  gf::Ref<gf::RigidBody> PlayerRb;
  /// Horizontal axis × `Movement_Speed`, updated every frame; the physics step sets the
  /// horizontal velocity to `Dir` × the step length.
  float Dir = 0;
  /// Force (mass × units / s²) of a jump, applied over one physics step.
  float Jump_Power = 0;
  /// What counts as ground.
  gf::LayerMask LayerMask;
  /// The character's box collider, looked up on the first frame.
  gf::Ref<gf::Collider> Col;
  /// Radius of the circle around the character in which bashable objects are found, units.
  float Raduis = 0;
  /// The bashable object found last; kept after the character moves away.
  gf::Ref<gf::SceneObject> BashAbleObj;
  /// True while a bashable object is within `Raduis`.
  bool NearToBashAbleObj = false;
  /// True while the bash is aimed (time stopped).
  bool IsChosingDir = false;
  /// True while the launch runs.
  bool IsBashing = false;
  /// Launch speed factor: the velocity is `BashDir` × `BashPower` × the frame time.
  float BashPower = 0;
  /// Length of the launch in seconds; counts down during a launch.
  float BashTime = 0;
  /// Shown on the bashable object while aiming.
  gf::Ref<gf::SceneObject> Arrow;
  /// Launch direction, unit length (or zero), z 0.
  gf::Vec3 BashDir;
  /// `BashTime` as the scene set it, restored after each launch.
  float BashTimeReset = 0;

  static void describe(gf::Schema<Movement>& s);

  void onStart() override;
  void onUpdate() override;
  void onFixedStep() override;

private:
  void Jump();
  bool isGrounded();
  void Bash();
  void findBashAbleObj();
  void aim();
  void launch();
  void runLaunch();
  /// Faces right for a positive `x`, else left (a half turn about y).
  void face(float x);
};
