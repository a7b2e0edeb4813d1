#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

/// Spins its object about its own z axis.
class rotate : public gf::Component {
public:
  static void describe(gf::Schema<rotate>& s);

  /// Turns by `speed` × 360 degrees × the scaled frame time (counter-clockwise when positive).
  void onUpdate() override;

private:
  /// Turns per second.
  float speed = 2.0f;
};
