#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AnimationController;
class Engine;
} // namespace gf

/// The camera's shake animation, on the object tagged "ScreenShake". The shake itself is an
/// authored clip behind the controller's trigger "shake".
class shake : public gf::Component {
public:
  static constexpr const char* kTag = "ScreenShake";

  gf::Ref<gf::AnimationController> camAnim;

  static void describe(gf::Schema<shake>& s);

  /// The `shake` of the first active object tagged "ScreenShake", or nullptr. Callers look it
  /// up once, on their first frame.
  static shake* find(const gf::Engine& engine);

  /// Sets the trigger "shake" on `camAnim`; the animation plays from the next advance.
  void camShake();
};
