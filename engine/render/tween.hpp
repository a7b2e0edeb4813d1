#pragma once

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"

namespace gf {

class Engine;
class SpriteRenderer;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine };

/// `t` in 0..1 through the curve `ease`.
float applyEase(Ease ease, float t);

/// Fades of sprite alphas over time.
class Tween {
public:
  /// Moves `sprite.color.a` from its current value to `to` over `duration` seconds (scaled
  /// time unless `unscaled`), through `ease`. A new fade of the same sprite replaces the one
  /// running. Returns at once; a duration of 0 or less sets the alpha at the next advance.
  static void fadeAlpha(SpriteRenderer& sprite, float to, float duration,
                        Ease ease = Ease::InOutQuad, bool unscaled = false);
  /// True while a fade of `sprite` runs.
  static bool fading(const SpriteRenderer& sprite);
};

/// The fades running in one scene; the render module advances them in step 6.
class TweenSystem : public SceneSystem {
public:
  explicit TweenSystem(Scene&) {}
  void fade(SpriteRenderer& sprite, float to, float duration, Ease ease, bool unscaled);
  bool fading(const SpriteRenderer& sprite) const;
  /// Advances every fade by the frame's scaled and unscaled times.
  void advance(float dt, float unscaledDt);

private:
  struct Fade {
    Ref<SpriteRenderer> sprite;
    float from, to, duration, elapsed;
    Ease ease;
    bool unscaled;
  };
  std::vector<Fade> m_fades;
};

} // namespace gf
