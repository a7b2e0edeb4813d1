#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class SpriteRenderer;
}

/// Fades a sprite in or out, from wherever its alpha is now.
class Fader : public gf::Component {
public:
  gf::Ref<gf::SpriteRenderer> spriteRenderer;
  /// Seconds of scaled time.
  float fadeDuration = 0.5f;

  static void describe(gf::Schema<Fader>& s);

  /// Starts a fade to alpha 1 (`fadeDirection` true) or 0 (false) and returns at once; a new fade
  /// replaces one that runs.
  void Fade(bool fadeDirection);
};
