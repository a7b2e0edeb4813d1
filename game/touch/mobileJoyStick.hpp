#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "game/touch/mobileJoystickNew.hpp"

namespace gf {
class RectTransform;
}

/// The earlier, reduced joystick element: dragging it does nothing, releasing it puts it back
/// at its rest position and tells `OnMove` (0, 0).
class mobileJoyStick : public gf::Component {
public:
  /// The element's own rectangle, fetched when the component is created.
  gf::Ref<gf::RectTransform> joystickTransform;
  float dragThreshold = 0.6f;
  int dragMovementDistance = 30;
  int dragOffsetDistance = 100;
  /// Told (0, 0) on every release.
  mobileJoystickNew::MoveEvent OnMove;

  static void describe(gf::Schema<mobileJoyStick>& s);

  void onCreate() override;
  bool wantsPointerEvents() const override { return true; }
  /// Moves the element's anchored position back to (0, 0).
  void onPointerUp(const gf::PointerEvent& e) override;
};
