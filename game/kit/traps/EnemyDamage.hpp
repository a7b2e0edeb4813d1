#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

/// The kit's damage on touch: whatever tagged "Player" enters this object's trigger loses
/// `damage` health. Projectiles and the spikehead build on it and run its handler first.
class EnemyDamage : public gf::Component {
public:
  float damage = 0;

  static void describe(gf::Schema<EnemyDamage>& s);

  void onTriggerBegin(gf::Collider& other) override;
};
