#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AudioSource;
}

/// Throws the character upward: every new collision with an object tagged "Player" plays
/// `jump` and adds an impulse of (0, `bounce`) to that object's body, on top of its velocity.
class jumpPad : public gf::Component {
public:
  /// Played on every bounce.
  gf::Ref<gf::AudioSource> jump;
  /// Size of the upward impulse, mass × units per second.
  float bounce = 20;

  static void describe(gf::Schema<jumpPad>& s);

  void onCollisionBegin(const gf::Collision& collision) override;
};
