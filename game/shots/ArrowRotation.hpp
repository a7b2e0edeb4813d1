#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

/// Aiming aid: turns its object about z by four times the angle, seen on the screen through
/// the main camera, from the object to the pointer (the mouse, or the finger that moved last).
class ArrowRotation : public gf::Component {
public:
  static void describe(gf::Schema<ArrowRotation>& s);

  /// Needs a main camera; without one the step stops (a missing reference).
  void onUpdate() override;
};
