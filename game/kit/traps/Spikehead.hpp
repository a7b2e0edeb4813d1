#pragma once

#include <array>

#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "game/kit/traps/EnemyDamage.hpp"

/// A spiked block that looks along its right, left, up and down axes for the player every frame
/// once `checkDelay` has passed, charges in the first direction that sees the player at
/// `range` × `speed` units per second, and stops at the first thing it touches (hurting the
/// player if that is what it hit). It does not return.
class Spikehead : public EnemyDamage {
public:
  /// Charge speed factor: the block moves `range` × `speed` units per second.
  float speed = 0;
  /// How far the block looks along each axis, units.
  float range = 0;
  /// Least time between the end of a charge (or the start) and the next look, seconds.
  float checkDelay = 0;
  gf::LayerMask playerLayer;
  /// Right, left, up, down, each `range` long.
  std::array<gf::Vec3, 4> directions{};
  /// While charging: the charge vector (`range` long); otherwise the block's own position.
  gf::Vec3 destination;
  float checkTimer = 0;
  bool attacking = false;

  static void describe(gf::Schema<Spikehead>& s);

  void onEnable() override;
  void onUpdate() override;
  void onTriggerBegin(gf::Collider& other) override;

private:
  void CalculateDirections();
  void CheckForPlayer();
  void Stop();
};
