#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class Image;
}
class dashMove;

/// Dims the dash button's icon while the dash cools down: alpha 1 when the dash is ready, 0.2
/// otherwise, keeping the colour. Sits on the icon's image element; once the dash's object is
/// destroyed the icon keeps its last alpha.
class dashIcon : public gf::Component {
public:
  /// The image on this object, fetched on the first frame.
  gf::Ref<gf::Image> image;
  gf::Ref<dashMove> dm;

  static constexpr float kReadyAlpha = 1.0f;
  static constexpr float kCoolingAlpha = 0.2f;

  static void describe(gf::Schema<dashIcon>& s);

  void onStart() override;
  void onUpdate() override;
};
