/*
 * Patrols an enemy from overlap probes and hands control to its animation once the player is seen.
 * Each physics step refreshes the probe results first, passes two of them to the animation
 * controller, then decides whether to patrol. The two methods registered by name run outside that
 * step and work with the state it left, so a jump relies on the last `isGrounded`. Patrol and
 * animation share one facing, which changes only through `Flip`.
 */
#include "game/enemies/JumpEnemyAttacker.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/physics/physics.hpp"

void JumpEnemyAttacker::describe(gf::Schema<JumpEnemyAttacker>& s) {
  s.field("moveSpeed", &JumpEnemyAttacker::moveSpeed)
      .field("moveDirection", &JumpEnemyAttacker::moveDirection)
      .field("facingRight", &JumpEnemyAttacker::facingRight)
      .field("groundCheckPoint", &JumpEnemyAttacker::groundCheckPoint)
      .field("wallCheckPoint", &JumpEnemyAttacker::wallCheckPoint)
      .field("groundLayer", &JumpEnemyAttacker::groundLayer)
      .field("circleRadius", &JumpEnemyAttacker::circleRadius)
      .field("checkingGround", &JumpEnemyAttacker::checkingGround)
      .field("checkingWall", &JumpEnemyAttacker::checkingWall)
      .field("jumpHeight", &JumpEnemyAttacker::jumpHeight)
      .field("player", &JumpEnemyAttacker::player)
      .field("groundCheck", &JumpEnemyAttacker::groundCheck)
      .field("boxSize", &JumpEnemyAttacker::boxSize)
      .field("isGrounded", &JumpEnemyAttacker::isGrounded)
      .field("lineOfSite", &JumpEnemyAttacker::lineOfSite)
      .field("playerLayer", &JumpEnemyAttacker::playerLayer)
      .field("canSeePlayer", &JumpEnemyAttacker::canSeePlayer);
  s.method("FlipTowardsPlayer", &JumpEnemyAttacker::FlipTowardsPlayer)
      .method("JumpAttack", &JumpEnemyAttacker::JumpAttack);
}

void JumpEnemyAttacker::onStart() {
  enemyAnim = getComponent<gf::AnimationController>();
  enemyRB = getComponent<gf::RigidBody>();
}

void JumpEnemyAttacker::onFixedStep() {
  using gf::QueryShape;
  // All probes are taken before a possible flip, so a turn shows in their results from the next
  // step on.
  checkingGround =
      overlaps(QueryShape::circle(groundCheckPoint->position().xy(), circleRadius), groundLayer);
  checkingWall =
      overlaps(QueryShape::circle(wallCheckPoint->position().xy(), circleRadius), groundLayer);
  isGrounded = overlaps(QueryShape::box(groundCheck->position().xy(), boxSize), groundLayer);
  // The box is centred on the enemy, not ahead of it, so a player behind its back is seen too.
  canSeePlayer = overlaps(QueryShape::box(transform().position().xy(), lineOfSite), playerLayer);

  enemyAnim->setBool("canSeePlayer", canSeePlayer);
  enemyAnim->setBool("isGrounded", isGrounded);

  // The bools are already set by now, so the controller is kept informed on steps that skip the
  // patrol as well.
  if (canSeePlayer || !isGrounded) return;
  // Patrol.
  if (!checkingGround || checkingWall) Flip();
  // With `moveSpeed` 3 and `moveDirection` -1 the x velocity becomes -3, while y is carried over
  // so that vertical motion goes on.
  enemyRB->setVelocity({moveDirection * moveSpeed, enemyRB->velocity().y});
}

void JumpEnemyAttacker::FlipTowardsPlayer() {
  const float dx = playerDx();
  // A `dx` of exactly 0 matches neither case, so a player straight above causes no flip.
  if ((dx < 0 && facingRight) || (dx > 0 && !facingRight)) Flip();
}

void JumpEnemyAttacker::JumpAttack() {
  // With the player 4 units to the left and `jumpHeight` 10, the impulse is (-4, 10).
  if (isGrounded) enemyRB->addImpulse({playerDx(), jumpHeight});
}

// Direction, flag and rotation must change together: `FlipTowardsPlayer` trusts `facingRight` to
// match the visible side.
void JumpEnemyAttacker::Flip() {
  moveDirection = -moveDirection;
  facingRight = !facingRight;
  transform().setRotation(transform().rotation() * gf::Quat::axisAngle({0, 1, 0}, 180));
}

bool JumpEnemyAttacker::overlaps(const gf::QueryShape& shape, gf::LayerMask mask) {
  return static_cast<bool>(gf::Physics::world(*this).overlap(shape, mask));
}

float JumpEnemyAttacker::playerDx() const {
  return player->position().x - transform().position().x;
}

GF_REGISTER_COMPONENT(JumpEnemyAttacker)
