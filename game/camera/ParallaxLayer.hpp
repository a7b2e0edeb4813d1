#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

/// One background layer: follows a share of the camera's horizontal movement.
class ParallaxLayer : public gf::Component {
public:
  /// Share of the camera's horizontal movement the layer follows: 0 stays put in the world,
  /// 1 moves with the camera.
  float parallaxFactor = 0;

  static void describe(gf::Schema<ParallaxLayer>& s);

  /// Shifts the layer's local x by -`parallaxFactor` × `delta` (`delta` as the camera reports
  /// it: old x minus new x); local y and z stay.
  void Move(float delta);
};
