#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AnimationController;
}
class enemy;

/// The frog boss's death: once its `enemy` health is gone, sets "death" every frame and
/// destroys `Frog` 1.6 s of scaled time later.
class frog : public gf::Component {
public:
  /// Health, looked up on this object on the first frame.
  gf::Ref<::enemy> enemy;
  /// Destroyed when the death animation has had its time.
  gf::Ref<gf::SceneObject> Frog;
  /// Scaled seconds spent dead so far.
  float timer = 0;
  /// Looked up on this object on the first frame.
  gf::Ref<gf::AnimationController> anim;

  static void describe(gf::Schema<frog>& s);

  void onStart() override;
  void onUpdate() override;
};
