#pragma once

#include <string_view>

#include "engine/input/action_binding.hpp"

namespace gf {

/// The controls of "<Gamepad>" in binding paths, read from the first pad plugged in:
/// - buttons: "buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "start", "select",
///   "leftShoulder", "rightShoulder", "leftStickPress", "rightStickPress", and the d-pad's
///   "dpad/up", "dpad/down", "dpad/left", "dpad/right" (0 or 1);
/// - triggers: "leftTrigger", "rightTrigger" (0..1);
/// - sticks: "leftStick/x", "leftStick/y", "rightStick/x", "rightStick/y" (-1..1, y up), and
///   their sides "leftStick/left", ".../right", ".../up", ".../down" (0..1, the push toward
///   that side), which serve as the parts of a "1DAxis".
/// Returns an empty reader for any other name.
ControlReader gamepadControl(std::string_view control);

} // namespace gf
