#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"

/// A menu background layer that drifts toward an offset given by the pointer's place on
/// screen: at rest at its start in the bottom-left corner, at start + (`offsetMultiplier`,
/// `offsetMultiplier`) in the top-right one, always at depth 0.
class MenuParallax : public gf::Component {
public:
  /// World units of offset for a pointer crossing the whole screen.
  float offsetMultiplier = 1.0f;
  /// Smoothing time of the drift, in seconds.
  float smoothTime = 0.3f;

  static void describe(gf::Schema<MenuParallax>& s) { describeFields(s); }
  /// The fields of the menu layers, shared with `menuParalaxNew`.
  template <class Self> static void describeFields(gf::Schema<Self>& s) {
    s.field("offsetMultiplier", &Self::offsetMultiplier).field("smoothTime", &Self::smoothTime);
  }

  /// Remembers the layer's world x and y.
  void onStart() override;
  /// One critically damped step of the whole position (scaled frame time) toward the pointer's
  /// target; skipped without a main camera.
  void onUpdate() override;

private:
  gf::Vec2 startPosition;
  gf::Vec3 velocity;
};
