#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

class crushingStone;

/// A trigger zone that sets its stone crushing when the character enters it; it deals no damage.
class stoneTrigger : public gf::Component {
public:
  /// The stone this zone sets moving.
  gf::Ref<crushingStone> cs;

  static void describe(gf::Schema<stoneTrigger>& s);

  void onTriggerBegin(gf::Collider& other) override;
};
