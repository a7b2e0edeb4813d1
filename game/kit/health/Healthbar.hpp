#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class Image;
}
class Health;

/// The kit player's health on two fill images, ten units to a full image: the total is read on
/// the first frame only, the health left in every frame.
class Healthbar : public gf::Component {
public:
  gf::Ref<Health> playerHealth;
  gf::Ref<gf::Image> totalhealthBar;
  gf::Ref<gf::Image> currenthealthBar;

  /// Health units shown by a full image.
  static constexpr float kUnitsPerBar = 10;

  static void describe(gf::Schema<Healthbar>& s);

  void onStart() override;
  void onUpdate() override;
};
