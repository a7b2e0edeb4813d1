#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

class ParallaxCamera;
class ParallaxLayer;

/// The parent of a background's layers: passes each horizontal camera step to them.
class ParallaxBackground : public gf::Component {
public:
  /// Set in the scene, or taken from the main camera on the first frame.
  gf::Ref<ParallaxCamera> parallaxCamera;

  static void describe(gf::Schema<ParallaxBackground>& s);

  /// Finds the camera when unset, subscribes `Move` to it (once, never removed) and collects
  /// the layers. Without a camera the layers are still collected but never moved.
  void onStart() override;

  /// Passes `delta` to `Move` of every collected layer, in list order.
  void Move(float delta);
  /// Rebuilds the layer list from the direct children in index order, renaming each child
  /// that has a `ParallaxLayer` to "Layer-<child index>". Other children keep their names but
  /// use up their index.
  void SetLayers();

private:
  std::vector<gf::Ref<ParallaxLayer>> parallaxLayers;
};
