#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

class player;

/// Keyboard-and-mouse shooting: on each press of the "Fire1" button, spawns `bullet` one unit
/// beside `player` on the side the character faces.
class bulletSpawn : public gf::Component {
public:
  /// The player; bullets start beside it.
  gf::Ref<gf::SceneObject> player;
  /// The bullet.
  gf::TemplateRef bullet;
  /// The first `player` of the scene, refreshed every frame; its `dir` picks the side.
  gf::Ref<::player> fk;

  static void describe(gf::Schema<bulletSpawn>& s);

  void onUpdate() override;

private:
  /// `dirx` 1 (facing left) spawns at x - 1, 0 at x + 1, with the spawner's rotation; any
  /// other value spawns nothing.
  void spawnBullet(int dirx);
};
