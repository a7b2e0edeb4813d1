#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

/// The green slime: while the player is inside its trigger zone it glides straight toward the
/// player, in both axes, writing its position directly.
class slimeGreen : public gf::Component {
public:
  gf::Ref<gf::Transform> player;
  /// Gliding speed, units per second.
  float speed = 2;
  /// Between the start and the end of a contact of its trigger with an object tagged "Player".
  bool isChasing = false;

  static void describe(gf::Schema<slimeGreen>& s);

  /// While chasing: a step of at most `speed` × frame time toward the player's (x, y); z is 0.
  void onUpdate() override;
  void onTriggerBegin(gf::Collider& other) override;
  void onTriggerEnd(gf::Collider& other) override;
};
