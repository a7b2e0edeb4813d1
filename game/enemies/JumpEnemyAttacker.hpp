#pragma once

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/query.hpp"

namespace gf {
class AnimationController;
class RigidBody;
} // namespace gf

/// A ground enemy that patrols on its rigid body, turning at ledges and walls, until the player
/// comes into its sight box. Its animation controller then takes over through the bools
/// "canSeePlayer" and "isGrounded": clip events call `FlipTowardsPlayer` and `JumpAttack`.
class JumpEnemyAttacker : public gf::Component {
public:
  /// Patrol speed, units per second.
  float moveSpeed = 0;
  /// +1 or -1: the patrol direction along x.
  float moveDirection = 1;
  bool facingRight = true;
  /// Probe point ahead of the feet: is there ground ahead?
  gf::Ref<gf::Transform> groundCheckPoint;
  /// Probe point ahead of the body: is there a wall ahead?
  gf::Ref<gf::Transform> wallCheckPoint;
  /// What counts as ground and wall.
  gf::LayerMask groundLayer;
  /// Radius of the two probe circles, units.
  float circleRadius = 0;
  /// Last result of the ground-ahead probe.
  bool checkingGround = false;
  /// Last result of the wall-ahead probe.
  bool checkingWall = false;
  /// Upward impulse of the leap (mass × units / s).
  float jumpHeight = 0;
  gf::Ref<gf::Transform> player;
  /// Centre of the standing probe under the enemy.
  gf::Ref<gf::Transform> groundCheck;
  /// Full size of the standing probe box, units.
  gf::Vec2 boxSize;
  /// Last result of the standing probe.
  bool isGrounded = false;
  /// Full size of the sight box centred on the enemy, units.
  gf::Vec2 lineOfSite;
  /// The player's layer, for the sight box.
  gf::LayerMask playerLayer;
  /// Last result of the sight box.
  bool canSeePlayer = false;
  /// Its own, looked up on the first frame.
  gf::Ref<gf::AnimationController> enemyAnim;
  /// Its own, looked up on the first frame.
  gf::Ref<gf::RigidBody> enemyRB;

  static void describe(gf::Schema<JumpEnemyAttacker>& s);

  void onStart() override;
  /// Probes, sight and animation bools; while grounded and not seeing the player it patrols,
  /// flipping before a ledge or a wall and setting the horizontal velocity (vertical kept).
  /// Otherwise the velocity is left as it is.
  void onFixedStep() override;

private:
  /// Clip event: faces the player (a flip when it stands on the other side).
  void FlipTowardsPlayer();
  /// Clip event: from the ground only, adds the impulse (player's x - own x, `jumpHeight`), so
  /// the push grows with the distance to the player. In the air it does nothing.
  void JumpAttack();
  /// Reverses the patrol and turns the enemy (and its probe points) half round about y.
  void Flip();
  bool overlaps(const gf::QueryShape& shape, gf::LayerMask mask);
  float playerDx() const;
};
