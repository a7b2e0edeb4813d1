#pragma once

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AnimationController;
class BoxCollider;
class RigidBody;
} // namespace gf

/// The kit player's running, jumping, wall cling and wall jump, read from the "Horizontal" axis
/// and the space bar every frame. After a wall jump (and for the first 0.2 s) the frame step
/// leaves the body alone.
class PlayerMovement : public gf::Component {
public:
  /// Seconds without control after a wall jump (and after creation).
  static constexpr float kWallJumpLockout = 0.2f;
  /// Reach of the ground and wall box casts, units.
  static constexpr float kProbeDistance = 0.1f;
  /// Gravity scale while not clinging to a wall.
  static constexpr float kGravityScale = 7;

  /// Running speed, units per second.
  float speed = 0;
  /// Vertical velocity of a ground jump, units per second.
  float jumpPower = 0;
  gf::LayerMask groundLayer;
  gf::LayerMask wallLayer;
  gf::Ref<gf::RigidBody> body;
  gf::Ref<gf::AnimationController> anim;
  gf::Ref<gf::BoxCollider> boxCollider;
  /// Seconds since the last wall jump, counted only while below the lockout.
  float wallJumpCooldown = 0;
  /// This frame's "Horizontal" axis, -1..1.
  float horizontalInput = 0;

  static void describe(gf::Schema<PlayerMovement>& s);

  void onCreate() override;
  void onUpdate() override;

  /// True when the axis is exactly 0 and the player stands on ground, not facing a wall.
  /// Casts again on every call.
  bool canAttack();

private:
  void Jump();
  void wallJump();
  /// A box cast of the collider's bounds 0.1 units down against `groundLayer`.
  bool isGrounded();
  /// A box cast of the collider's bounds 0.1 units toward the facing side against `wallLayer`.
  bool onWall();
  bool probe(gf::Vec2 direction, gf::LayerMask mask);
};
