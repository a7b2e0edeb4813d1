#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

/// A pickup that gives the player `healthValue` health and disappears, also at full health.
class HealthCollectible : public gf::Component {
public:
  float healthValue = 0;

  static void describe(gf::Schema<HealthCollectible>& s);

  void onTriggerBegin(gf::Collider& other) override;
};
