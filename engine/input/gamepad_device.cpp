/*
 * Turns the control part of a binding path into a function that samples an Input whenever it is
 * called. Two constant tables translate binding names into the names Input stores; gamepadControl
 * tries the button table first, then the stick table, and its reader keeps a copy of the entry it
 * found. Readers pass no pad id, so each call reads whichever pad is first at that moment.
 */
#include "engine/input/gamepad_device.hpp"

#include <algorithm>
#include <map>
#include <string>

#include "engine/input/input.hpp"

namespace gf {
namespace {

/// Binding names of the pad's buttons and the input layer's names for them.
const std::map<std::string, std::string, std::less<>> kButtons = {
    {"buttonSouth", "a"},
    {"buttonEast", "b"},
    {"buttonWest", "x"},
    {"buttonNorth", "y"},
    {"start", "start"},
    {"select", "back"},
    {"leftShoulder", "leftshoulder"},
    {"rightShoulder", "rightshoulder"},
    {"leftStickPress", "leftstick"},
    {"rightStickPress", "rightstick"},
    {"dpad/up", "dpup"},
    {"dpad/down", "dpdown"},
    {"dpad/left", "dpleft"},
    {"dpad/right", "dpright"},
};

/// A stick's axis, or one side of it: `sign` 0 reads the axis as it is, +1 or -1 only the push
/// toward that side.
struct StickPart {
  const char* axis;
  int sign;
};
const std::map<std::string, StickPart, std::less<>> kSticks = {
    {"leftStick/x", {"leftx", 0}},       {"leftStick/y", {"lefty", 0}},
    {"leftStick/left", {"leftx", -1}},   {"leftStick/right", {"leftx", 1}},
    {"leftStick/down", {"lefty", -1}},   {"leftStick/up", {"lefty", 1}},
    {"rightStick/x", {"rightx", 0}},     {"rightStick/y", {"righty", 0}},
    {"rightStick/left", {"rightx", -1}}, {"rightStick/right", {"rightx", 1}},
    {"rightStick/down", {"righty", -1}}, {"rightStick/up", {"righty", 1}},
    {"leftTrigger", {"lefttrigger", 1}}, {"rightTrigger", {"righttrigger", 1}},
};

} // namespace

ControlReader gamepadControl(std::string_view control) {
  if (auto b = kButtons.find(control); b != kButtons.end())
    return [name = b->second](const Input& in) {
      const bool held = in.getGamepadButton(name);
      // The second value also counts a press that began this frame: a button that went down and up
      // between two frames is no longer held, yet gives {0, 1}.
      return ControlSample{held ? 1.0f : 0.0f, held || in.getGamepadButtonDown(name) ? 1.0f : 0.0f};
    };
  if (auto s = kSticks.find(control); s != kSticks.end())
    return [part = s->second](const Input& in) {
      const float v = in.getGamepadAxis(part.axis);
      // With sign -1, an axis at -0.4 reads 0.4 and one at 0.4 reads 0.
      const float read = part.sign == 0 ? v : std::max(0.0f, v * static_cast<float>(part.sign));
      return ControlSample{read, read};
    };
  return {};
}

} // namespace gf
