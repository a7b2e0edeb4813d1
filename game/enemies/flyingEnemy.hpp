#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "game/enemies/enemy_watch.hpp"

namespace gf {
class AnimationController;
class RigidBody;
} // namespace gf
class enemy;

/// A bird that chases the player while `chase` is set (a `chaseControl` zone sets it) and flies
/// home to `startingPoint` otherwise. While its `enemy` is stunned it also flees one step from
/// the player each frame. Once its `enemy` is dead it stops, plays "deathBird" on `anim` and
/// destroys `Bird` 0.7 s of frame time later.
///
/// The enemy's death step removes the enemy's object at once, so `Bird` must not be that object
/// or below it; a removed enemy keeps counting as dead here.
class flyingEnemy : public gf::Component {
public:
  /// Flight speed, units per second (chasing, returning and fleeing).
  float speed = 0;
  /// Chase the player when true, fly home when false.
  bool chase = false;
  /// Home point.
  gf::Ref<gf::Transform> startingPoint;
  /// The creature's health.
  gf::Ref<::enemy> enemy;
  /// Destroyed when the death animation is over.
  gf::Ref<gf::SceneObject> Bird;
  /// Scaled seconds spent dead so far.
  float timer = 0;
  /// Receives the trigger "deathBird" in every frame spent dead.
  gf::Ref<gf::AnimationController> anim;
  /// Stopped in every frame spent dead; replaced on the first frame by the body on this object.
  gf::Ref<gf::RigidBody> rb;

  static void describe(gf::Schema<flyingEnemy>& s);

  /// Finds the player by the tag "Player" and the rigid body on this object.
  void onStart() override;
  void onUpdate() override;

private:
  /// One step of at most one unit straight away from the player.
  void flee();
  void die();

  gf::Ref<gf::SceneObject> player;
  EnemyWatch m_enemy;
};
