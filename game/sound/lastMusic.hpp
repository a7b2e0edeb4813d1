#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class AudioSource;
}

/// A zone that starts a piece of music (from the beginning) each time the character enters it.
/// What played before goes on; leaving the zone changes nothing.
class lastMusic : public gf::Component {
public:
  gf::Ref<gf::AudioSource> lastbgMusic;

  static void describe(gf::Schema<lastMusic>& s);

  void onTriggerBegin(gf::Collider& other) override;
};
