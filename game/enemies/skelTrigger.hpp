#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

class Boss_run;

/// Keeps the run behaviour of the skeleton's controller at hand; nothing reads it yet.
class skelTrigger : public gf::Component {
public:
  /// The first `Boss_run` of the controller on this object, found when created; it belongs to
  /// that controller (null when there is none).
  Boss_run* br = nullptr;

  static void describe(gf::Schema<skelTrigger>& s);

  void onCreate() override;
};
