#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

class flyingEnemy;

/// A zone (a trigger collider on its object) that sends its birds after the player: an object
/// tagged "Player" entering it sets `chase` on every listed `flyingEnemy`, in order; its leaving
/// clears the flag on all of them, chasing or not.
class chaseControl : public gf::Component {
public:
  /// The birds this zone steers; entries whose bird is gone are passed over.
  std::vector<gf::Ref<flyingEnemy>> enemyArray;

  static void describe(gf::Schema<chaseControl>& s);

  void onTriggerBegin(gf::Collider& other) override;
  void onTriggerEnd(gf::Collider& other) override;

private:
  /// Writes `chase` on the listed birds when `other` is tagged "Player".
  void steer(const gf::Collider& other, bool chase);
};
