#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/template_ref.hpp"

/// Drops a copy of `fallingObject` every `spawnRate` seconds (first in its first frame) at a
/// random x between the markers, 3 units above the spawner, for as long as it is enabled.
class randomObjfromSky : public gf::Component {
public:
  /// What is dropped: a template that falls by itself (one carrying `FallingObject`).
  gf::TemplateRef fallingObject;
  /// Their x positions bound the drop range.
  gf::Ref<gf::SceneObject> minXObject;
  gf::Ref<gf::SceneObject> maxXObject;
  /// Scaled seconds between drops.
  float spawnRate = 1;

  static void describe(gf::Schema<randomObjfromSky>& s);

  void onUpdate() override;

private:
  /// Scaled game time after which the next drop happens.
  float nextSpawnTime = 0;
};
