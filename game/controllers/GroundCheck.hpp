#pragma once

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/query.hpp"

/// Keeps a feet marker on the ground: each frame a ray goes 100 units straight down from
/// `rayCastOrigin`, and when it hits, `playerFeet` is put at the height of the hit.
class GroundCheck : public gf::Component {
public:
  /// Where the downward ray starts.
  gf::Ref<gf::Transform> rayCastOrigin;
  /// The marker placed on the ground; it keeps its x.
  gf::Ref<gf::Transform> playerFeet;
  /// What counts as ground.
  gf::LayerMask layerMask;
  /// The last ray's result; its collider pointer is only good during the frame that cast it.
  gf::QueryHit Hit2D;

  static void describe(gf::Schema<GroundCheck>& s);

  void onUpdate() override { GroundCheckMethod(); }

private:
  void GroundCheckMethod();
};
