#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

/// A shooter that spawns `objectToSpawn` where it stands every `spawnInterval` seconds for as
/// long as it lives (the first at once), mirrored toward the player.
class laserFly : public gf::Component {
public:
  /// What it spawns.
  gf::TemplateRef objectToSpawn;
  /// Scaled seconds between spawns.
  float spawnInterval = 2;
  /// The player, for mirroring.
  gf::Ref<gf::Transform> player;

  static void describe(gf::Schema<laserFly>& s);

  /// Starts the spawning.
  void onStart() override;
  /// Local scale (-1, 1, 1) when right of the player, else (1, 1, 1).
  void onUpdate() override;

private:
  gf::Routine spawn();
};
