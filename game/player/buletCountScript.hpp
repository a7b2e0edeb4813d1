#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

class player;

/// The character's bullet stock: pickups tagged "bullet" add one each up to `maxBullets`; the
/// gun spends them. The cap comes from saved progress on the first frame.
class buletCountScript : public gf::Component {
public:
  /// Bullets held; the gun takes one per shot.
  int bulletCount = 0;
  gf::Ref<::player> player;
  /// Most bullets held; replaced on the first frame by the saved "maxBullets" (default 3).
  int maxBullets = 3;

  static void describe(gf::Schema<buletCountScript>& s);

  void onStart() override;
  /// A pickup tagged "bullet" is taken (and destroyed) while the stock is below the cap;
  /// otherwise it stays where it lies.
  void onTriggerBegin(gf::Collider& other) override;
};
