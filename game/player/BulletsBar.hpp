#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/sprite.hpp"

namespace gf {
class Image;
}
class buletCountScript;

/// The bullet row of the level's overlay: one slot image per bullet, full while the stock
/// exceeds its index, shown while the index is below `numOfBullets`.
class BulletsBar : public gf::Component {
public:
  /// Slots shown; replaced on the first frame by the saved "numOfBullets" (default 3).
  int numOfBullets = 3;
  /// The slot images on this object and its descendants, in hierarchy order (first frame).
  std::vector<gf::Ref<gf::Image>> bullets;
  /// The stock's `bulletCount`, copied each frame.
  float Currentbullets = 0;
  gf::SpriteRef fullBullet;
  gf::SpriteRef emptyBullet;
  gf::Ref<buletCountScript> bcs;

  static void describe(gf::Schema<BulletsBar>& s);

  void onStart() override;
  /// Copies the stock and sets every slot's sprite and shown state.
  void onUpdate() override;
};
