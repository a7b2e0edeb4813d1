#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

/// Locks the view to the character: each frame its object goes to the character's x and y,
/// one unit lower, keeping its own z. No smoothing, look-ahead or bounds. Once the character is
/// destroyed the view holds its last position.
class cameraControl : public gf::Component {
public:
  static void describe(gf::Schema<cameraControl>& s);

  /// Finds the first `player` of the scene.
  void onStart() override;
  void onUpdate() override;

private:
  gf::Ref<gf::Transform> player;
};
