#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

class floatingShooter;

/// The trigger zone around a floating shooter: its `chase` is set while the character (tagged
/// "Player") is inside.
class shotChase : public gf::Component {
public:
  /// The shooter told.
  gf::Ref<floatingShooter> ft;

  static void describe(gf::Schema<shotChase>& s);

  void onTriggerBegin(gf::Collider& other) override;
  void onTriggerEnd(gf::Collider& other) override;
};
