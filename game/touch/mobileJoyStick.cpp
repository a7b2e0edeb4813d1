/*
 * Keeps a reference to the element's own rectangle from creation on. A release writes the rest
 * position through it before notifying subscribers, so a handler that looks at the element already
 * finds it back at (0, 0).
 */
#include "game/touch/mobileJoyStick.hpp"

#include "engine/ui/rect_transform.hpp"

void mobileJoyStick::describe(gf::Schema<mobileJoyStick>& s) {
  s.field("joystickTransform", &mobileJoyStick::joystickTransform)
      .field("dragThreshold", &mobileJoyStick::dragThreshold)
      .field("dragMovementDistance", &mobileJoyStick::dragMovementDistance)
      .field("dragOffsetDistance", &mobileJoyStick::dragOffsetDistance);
}

void mobileJoyStick::onCreate() { joystickTransform = getComponent<gf::RectTransform>(); }

void mobileJoyStick::onPointerUp(const gf::PointerEvent&) {
  joystickTransform->anchoredPosition = {0, 0};
  if (OnMove.hasSubscribers()) OnMove.notify({0, 0});
}

GF_REGISTER_COMPONENT(mobileJoyStick)
