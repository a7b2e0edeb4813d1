#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AnimationController;
}

/// Keeps the dash tail effect's animation triggered: fires "dashTail" every frame.
class dashTail : public gf::Component {
public:
  /// The controller on this object, fetched on the first frame.
  gf::Ref<gf::AnimationController> anim;

  static void describe(gf::Schema<dashTail>& s);

  void onStart() override;
  void onUpdate() override;
};
