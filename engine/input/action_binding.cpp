/*
 * Turns binding text into things the input code can use. A control path is split into device and
 * control, the device is looked up in a shared table, and its function returns a reader that
 * queries the input state whenever it is called. A separate parser reads a name with optional
 * numeric parameters. Text that does not fit raises `std::invalid_argument`.
 */
#include "engine/input/action_binding.hpp"

#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "engine/input/gamepad_device.hpp"
#include "engine/input/input.hpp"

namespace gf {
namespace {

/// Keyboard control names that differ from the input layer's key names.
const std::map<std::string, std::string, std::less<>> kKeyNames = {
    {"enter", "return"},           {"leftShift", "left shift"},
    {"rightShift", "right shift"}, {"leftCtrl", "left ctrl"},
    {"rightCtrl", "right ctrl"},   {"leftAlt", "left alt"},
    {"rightAlt", "right alt"},     {"upArrow", "up"},
    {"downArrow", "down"},         {"leftArrow", "left"},
    {"rightArrow", "right"},       {"space", "space"},
    {"escape", "escape"},          {"tab", "tab"},
    {"backspace", "backspace"},
};

ControlReader keyReader(std::string key) {
  return [key = std::move(key)](const Input& in) {
    const bool held = in.getKey(key);
    // The second value also counts a press reported by `getKeyDown`, so a key pressed but no
    // longer held still gives {0, 1}.
    return ControlSample{held ? 1.0f : 0.0f, held || in.getKeyDown(key) ? 1.0f : 0.0f};
  };
}

ControlReader keyboardControl(std::string_view control) {
  // Lowercase letters and digits are used as key names directly. Other names must be in the table,
  // so "A" gives an empty reader, which `controlAt` reports as an error.
  if (control.size() == 1 && std::isalnum(static_cast<unsigned char>(control[0])) &&
      !std::isupper(static_cast<unsigned char>(control[0])))
    return keyReader(std::string(control));
  auto it = kKeyNames.find(control);
  return it == kKeyNames.end() ? ControlReader() : keyReader(it->second);
}

std::map<std::string, DeviceControls, std::less<>>& devices() {
  // Built on first use, so devices can be registered even during static initialization.
  static std::map<std::string, DeviceControls, std::less<>> d = {{"<Keyboard>", keyboardControl},
                                                                 {"<Gamepad>", gamepadControl}};
  return d;
}

std::string trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
    s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
    s.remove_suffix(1);
  return std::string(s);
}

} // namespace

// `device` must include the angle brackets, as `deviceOf` keeps them when it cuts a path.
// Registering a name again replaces its controls.
void registerInputDevice(std::string device, DeviceControls controls) {
  devices()[std::move(device)] = std::move(controls);
}

std::string_view deviceOf(std::string_view path) {
  const std::size_t slash = path.find('/');
  // In "<Keyboard>/a" the slash is at 10 and '>' at 9. The check for '<' comes first, so the slash
  // cannot be at 0 and `slash - 1` stays in range.
  if (path.empty() || path.front() != '<' || slash == std::string_view::npos ||
      path[slash - 1] != '>')
    return {};
  return path.substr(0, slash);
}

ControlReader controlAt(std::string_view path) {
  if (path.empty()) return [](const Input&) { return ControlSample{}; };
  const std::string_view device = deviceOf(path);
  if (device.empty())
    throw std::invalid_argument("expected a control path such as \"<Keyboard>/a\"");
  const std::string_view control = path.substr(device.size() + 1);
  auto it = devices().find(device);
  if (it == devices().end())
    throw std::invalid_argument("unknown input device '" + std::string(device) + "'");
  ControlReader reader = it->second(control);
  if (!reader)
    throw std::invalid_argument(std::string(device) + " has no control '" + std::string(control) +
                                "'");
  return reader;
}

NamedParameters parseNamedParameters(std::string_view text) {
  NamedParameters out;
  const std::size_t open = text.find('(');
  out.name = trim(text.substr(0, open));
  if (out.name.empty()) throw std::invalid_argument("expected a name");
  if (open == std::string_view::npos) return out;
  if (text.back() != ')') throw std::invalid_argument("expected ')' at the end");
  // The check for ')' above keeps this length from going below zero: "a()" has size 3 and `open`
  // 1, which gives an empty list.
  std::string_view list = text.substr(open + 1, text.size() - open - 2);
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos)
      throw std::invalid_argument("expected name=value, not '" + trim(item) + "'");
    const std::string value = trim(item.substr(eq + 1));
    char* end = nullptr;
    const float number = std::strtof(value.c_str(), &end);
    // `strtof` stops at the first character it cannot use, so "2x" fails on the 'x'. An empty
    // value would pass that test and needs its own.
    if (value.empty() || *end != '\0')
      throw std::invalid_argument("expected a number for '" + trim(item.substr(0, eq)) + "'");
    // A repeated name keeps its last value.
    out.parameters[trim(item.substr(0, eq))] = number;
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return out;
}

} // namespace gf
