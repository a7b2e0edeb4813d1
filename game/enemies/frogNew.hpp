#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

/// A second copy of the boss's facing, on its own fields; nothing calls it but the scenes.
class frogNew : public gf::Component {
public:
  gf::Ref<gf::Transform> player;
  /// True while this object faces +x.
  bool isFlipped = false;

  static void describe(gf::Schema<frogNew>& s);

  /// As `SkelBoss::lookAtPlayer`, on this object and these fields.
  void lookAtPlayer();
};
