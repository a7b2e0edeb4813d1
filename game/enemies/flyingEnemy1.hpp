#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AudioSource;
class RigidBody;
} // namespace gf
class meleeAttack;

/// A bat: chases the player while it is nearer than `lineOfSight`, playing `batDashSound` back
/// to back, and flies home to `startPos` otherwise. Faces the player, and bounces back when the
/// sword `ma` reports a hit.
class flyingEnemy1 : public gf::Component {
public:
  /// Flight speed, units per second.
  float speed = 0;
  /// Sight radius, units: the bat chases while the player is strictly nearer.
  float lineOfSight = 0;
  /// Home point.
  gf::Ref<gf::Transform> startPos;
  /// Played while the bat chases.
  gf::Ref<gf::AudioSource> batDashSound;
  /// The player's sword; its `hit` flag triggers the bounce back.
  gf::Ref<meleeAttack> ma;
  /// Strength of the bounce-back impulse (mass × units / s).
  float knockBackForce = 0;

  static void describe(gf::Schema<flyingEnemy1>& s);

  /// Finds the player by the tag "Player" and the bat's own rigid body.
  void onStart() override;
  void onUpdate() override;

private:
  /// Plays `batDashSound` and keeps `isPlaying` set for the length of its clip.
  gf::Routine BatSound();

  gf::Ref<gf::Transform> player;
  bool isPlaying = false;
  gf::Ref<gf::RigidBody> rb;
};
