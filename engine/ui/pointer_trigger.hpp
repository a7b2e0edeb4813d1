#pragma once

#include <vector>

#include "engine/core/registry.hpp"
#include "engine/ui/bound_call.hpp"

namespace gf {

/// Makes bound calls when a pointer goes down on its element (or its object's collider) and
/// when that pointer comes up again, wherever it is then. Hold-to-act buttons use it.
class PointerTrigger : public Component {
public:
  std::vector<BoundCall> pointerDown;
  std::vector<BoundCall> pointerUp;

  static void describe(Schema<PointerTrigger>& s);

  bool wantsPointerEvents() const override { return true; }
  void onPointerDown(const PointerEvent&) override { invokeAll(pointerDown); }
  void onPointerUp(const PointerEvent&) override { invokeAll(pointerUp); }
};

} // namespace gf
