#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"
#include "game/enemies/enemy_watch.hpp"

class enemy;

/// The bird boss: closes in on the player horizontally between `shootingRAnge` and
/// `lineOfSight` (keeping its height), shoots `bullet` every `fireRate` seconds within
/// `shootingRAnge` and holds its place otherwise. At or below half of its `enemy`'s full health
/// it also drops `fallingObject` every `spawnRate` seconds, 3 units above itself, at a random x
/// between `minXObject` and `maxXObject`. An `enemy` on another object that has been removed
/// counts as dead, so the rain goes on.
class bossBird : public gf::Component {
public:
  /// Flight speed, units per second.
  float speed = 0;
  /// Sight radius, units: closes in while the player is strictly nearer.
  float lineOfSight = 0;
  /// Shooting radius, units: at or inside it the boss shoots.
  float shootingRAnge = 0;
  /// The shot, spawned with no rotation.
  gf::TemplateRef bullet;
  /// Muzzle point where shots are spawned.
  gf::Ref<gf::SceneObject> bulletParent;
  /// Seconds between shots.
  float fireRate = 2;
  /// Game time (scaled seconds) after which the next shot may be fired.
  float nextFireTime = 0;
  /// The boss's health.
  gf::Ref<::enemy> enemy;
  /// What rains down in the second phase, spawned with no rotation.
  gf::TemplateRef fallingObject;
  /// Their x positions bound the rain (both ends included, either order).
  gf::Ref<gf::SceneObject> minXObject;
  gf::Ref<gf::SceneObject> maxXObject;
  /// Seconds between two drops.
  float spawnRate = 1;

  static void describe(gf::Schema<bossBird>& s);

  /// Finds the player by the tag "Player".
  void onStart() override;
  void onUpdate() override;

private:
  /// Drops one `fallingObject` when health is at or below half and a drop is due.
  void rain(float now);

  gf::Ref<gf::Transform> player;
  /// Game time after which the next drop may fall.
  float nextSpawnTime = 0;
  EnemyWatch m_enemy;
};
