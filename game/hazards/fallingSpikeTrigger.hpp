#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

class fallingSpike;

/// A trigger zone that releases its spike at once when the character enters it: the spike falls
/// from its next frame, with no delay and no 3 s removal.
class fallingSpikeTrigger : public gf::Component {
public:
  /// The spike this zone releases.
  gf::Ref<fallingSpike> fs;

  static void describe(gf::Schema<fallingSpikeTrigger>& s);

  void onTriggerBegin(gf::Collider& other) override;
};
