#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

/// Keeps the object that holds an enemy's fireballs mirrored with the enemy, every frame.
class EnemyFireballHolder : public gf::Component {
public:
  gf::Ref<gf::Transform> enemy;

  static void describe(gf::Schema<EnemyFireballHolder>& s);

  void onUpdate() override;
};
