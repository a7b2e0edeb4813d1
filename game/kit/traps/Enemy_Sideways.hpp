#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

/// Slides by its transform between `movementDistance` left and right of its starting x at
/// `speed`, first to the right, and hurts the player on touch.
class Enemy_Sideways : public gf::Component {
public:
  float movementDistance = 0;
  /// Units per second.
  float speed = 0;
  /// Damage per touch.
  float damage = 0;
  bool movingLeft = false;
  float leftEdge = 0;
  float rightEdge = 0;

  static void describe(gf::Schema<Enemy_Sideways>& s);

  void onCreate() override;
  void onUpdate() override;
  void onTriggerBegin(gf::Collider& other) override;
};
