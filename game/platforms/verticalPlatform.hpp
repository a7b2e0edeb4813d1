#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class OneWayPlatform;
}
class player;

/// A one-way platform the character drops through with a downward swipe: the swipe turns the
/// solid side down (offset 180), so what stands on it falls through; as soon as the character
/// is off the ground the solid side faces up again (offset 0).
class verticalPlatform : public gf::Component {
public:
  /// The one-way effector on this object, fetched on the first frame.
  gf::Ref<gf::OneWayPlatform> effector;
  /// The character whose grounding the platform watches.
  gf::Ref<::player> player;

  static constexpr float kOpenFromAbove = 180;
  static constexpr float kSolidFromAbove = 0;

  static void describe(gf::Schema<verticalPlatform>& s);

  void onStart() override;
  void onUpdate() override;
};
