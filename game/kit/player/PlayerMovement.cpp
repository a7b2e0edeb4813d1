/*
 * Each frame reads the axis, turns the sprite and feeds the animator, then sets the body's
 * velocity and gravity unless a wall jump is still locking control. Ground and wall state is never
 * stored: box casts find it afresh at each question, and the wall cast follows the facing side.
 * The jump comes last, so its velocity replaces the run or cling velocity set earlier in the
 * frame.
 */
#include "game/kit/player/PlayerMovement.hpp"

#include "engine/core/time.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"

void PlayerMovement::describe(gf::Schema<PlayerMovement>& s) {
  s.field("speed", &PlayerMovement::speed)
      .field("jumpPower", &PlayerMovement::jumpPower)
      .field("groundLayer", &PlayerMovement::groundLayer)
      .field("wallLayer", &PlayerMovement::wallLayer)
      .field("wallJumpCooldown", &PlayerMovement::wallJumpCooldown)
      .field("horizontalInput", &PlayerMovement::horizontalInput);
}

void PlayerMovement::onCreate() {
  body = getComponent<gf::RigidBody>();
  anim = getComponent<gf::AnimationController>();
  boxCollider = getComponent<gf::BoxCollider>();
}

void PlayerMovement::onUpdate() {
  horizontalInput = input().getAxis("Horizontal");
  if (horizontalInput > 0.01f)
    transform().setLocalScale({1, 1, 1});
  else if (horizontalInput < -0.01f)
    transform().setLocalScale({-1, 1, 1});

  anim->setBool("run", horizontalInput != 0);
  anim->setBool("grounded", isGrounded());

  // The frame that crosses the limit is skipped too: with 0.15 s frames the timer goes 0, 0.15,
  // 0.3, and control returns on the third frame. Gravity also keeps its last scale, so a jump off
  // a cling flies without gravity until then.
  if (wallJumpCooldown <= kWallJumpLockout) {
    wallJumpCooldown += time().deltaTime();
    return;
  }
  body->setVelocity({horizontalInput * speed, body->velocity().y});
  // Clinging: no gravity and no motion while pressed against a wall in the air.
  if (onWall() && !isGrounded()) {
    body->setGravityScale(0);
    body->setVelocity({0, 0});
  } else {
    body->setGravityScale(kGravityScale);
  }
  if (input().getKey("space")) Jump();
}

// Uses the axis value stored by the latest `onUpdate`.
bool PlayerMovement::canAttack() { return horizontalInput == 0 && isGrounded() && !onWall(); }

void PlayerMovement::Jump() {
  if (isGrounded()) {
    body->setVelocity({body->velocity().x, jumpPower});
    anim->setTrigger("jump");
  } else if (onWall()) {
    wallJump();
  }
}

void PlayerMovement::wallJump() {
  const gf::Vec3 scale = transform().localScale();
  const float s = scale.x >= 0 ? 1.0f : -1.0f; // the side faced, toward the wall
  // Facing right without input: s = 1, so velocity is (-10, 0) and the sprite turns left.
  if (horizontalInput == 0) {
    body->setVelocity({-s * 10, 0});
    transform().setLocalScale({-s, scale.y, scale.z});
  } else {
    body->setVelocity({-s * 3, 6});
  }
  wallJumpCooldown = 0;
}

bool PlayerMovement::isGrounded() { return probe({0, -1}, groundLayer); }

bool PlayerMovement::onWall() { return probe({transform().localScale().x, 0}, wallLayer); }

bool PlayerMovement::probe(gf::Vec2 direction, gf::LayerMask mask) {
  const gf::Bounds b = boxCollider->bounds();
  const gf::QueryShape box = gf::QueryShape::box(b.center, b.size);
  return static_cast<bool>(gf::Physics::world(*this).cast(box, direction, kProbeDistance, mask));
}

GF_REGISTER_COMPONENT(PlayerMovement)
