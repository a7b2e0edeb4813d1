#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

/// Keeps a backdrop (the moon) at a fixed offset from the character, so it seems infinitely
/// far away: 5 units to its left and 4 above, at the backdrop's own z.
class moonscript : public gf::Component {
public:
  static void describe(gf::Schema<moonscript>& s);

  /// Finds the first `player` of the scene.
  void onStart() override;
  void onUpdate() override;

private:
  gf::Ref<gf::Transform> player;
};
