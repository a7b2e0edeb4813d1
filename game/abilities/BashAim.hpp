#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

class mobileJoystickNew;

/// Aims the bash with the joystick: sits on the aiming arrow and, while the arrow is shown (the
/// bash direction is being chosen), turns it about z to the joystick's deflection, so its right
/// axis is where the thumb points. With the joystick at rest the arrow keeps its last direction,
/// which is the one the release launches along.
class BashAim : public gf::Component {
public:
  /// Whose `joystickPosition` aims; anything that writes it (a gamepad too) aims the same way.
  gf::Ref<mobileJoystickNew> joystick;

  static void describe(gf::Schema<BashAim>& s);

  /// The arrow is shown in the frame the aiming begins: it turns at once.
  void onEnable() override { aim(); }
  void onUpdate() override { aim(); }

private:
  void aim();
};
