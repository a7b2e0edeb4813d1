#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

/// A flying shooter: chases the player between `shootingRAnge` and `lineOfSight`, shoots
/// `bullet` from `bulletParent` every `fireRate` seconds while the player is within
/// `shootingRAnge`, and flies home to `startPos` in every other frame (also in range while the
/// next shot is not due).
class flyingEnemy2 : public gf::Component {
public:
  /// Flight speed, units per second.
  float speed = 0;
  /// Sight radius, units: chases while the player is strictly nearer.
  float lineOfSight = 0;
  /// Home point.
  gf::Ref<gf::Transform> startPos;
  /// Shooting radius, units: at or inside it the enemy stops chasing and shoots.
  float shootingRAnge = 0;
  /// The shot, spawned with no rotation.
  gf::TemplateRef bullet;
  /// Muzzle point where shots are spawned.
  gf::Ref<gf::SceneObject> bulletParent;
  /// Seconds between shots.
  float fireRate = 2;
  /// Game time (scaled seconds) after which the next shot may be fired.
  float nextFireTime = 0;

  static void describe(gf::Schema<flyingEnemy2>& s);

  /// Finds the player by the tag "Player".
  void onStart() override;
  void onUpdate() override;

private:
  gf::Ref<gf::Transform> player;
};
