#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace gf {

class Input;

/// What a control read in one frame: `now` its value once the frame's input is applied, `peak`
/// its strongest value within the frame (a key pressed and released in one frame peaks at 1 and
/// ends at 0, so the press still counts).
struct ControlSample {
  float now = 0;
  float peak = 0;
};

/// Reads one control (a key, a composite of keys) from the input layer.
using ControlReader = std::function<ControlSample(const Input&)>;

/// Makes the reader of a device's control from the control's name ("a" in "<Keyboard>/a"), or
/// an empty function when the device has no such control.
using DeviceControls = std::function<ControlReader(std::string_view control)>;

/// Makes `device` (as written in paths, "<Gamepad>") usable in binding paths. "<Keyboard>" is
/// built in: letters, digits, "space", "enter", "escape", "tab", "backspace", "leftShift",
/// "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt" and the four "...Arrow" keys;
/// "<Gamepad>" too (see gamepad_device.hpp).
void registerInputDevice(std::string device, DeviceControls controls);

/// The reader of the control at `path` ("<Keyboard>/space"); an empty path reads 0. Throws
/// `std::invalid_argument` with a message for an unknown device or control.
ControlReader controlAt(std::string_view path);

/// The device part of a control path ("<Keyboard>" of "<Keyboard>/a"); empty for a path
/// without one (an empty path, a composite's "1DAxis").
std::string_view deviceOf(std::string_view path);

/// A name with optional numeric parameters, as interactions and composites are written:
/// "Press", "Press(behavior=2)", "1DAxis(whichSideWins=1)".
struct NamedParameters {
  std::string name;
  std::map<std::string, float, std::less<>> parameters;
};
/// Parses `text`; throws `std::invalid_argument` when it is not of that shape.
NamedParameters parseNamedParameters(std::string_view text);

/// One binding as the description gives it.
struct ActionBinding {
  std::string name;
  std::string id;
  std::string path;
  std::string interactions;
  std::string groups;
  std::string action;
  bool isComposite = false;
  bool isPartOfComposite = false;
};

} // namespace gf
