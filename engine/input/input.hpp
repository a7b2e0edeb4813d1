#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/rumble.hpp"

namespace gf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen. Positions are screen pixels, origin bottom-left.
struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

/// One raw input event, as a window or a scenario step delivers it.
struct InputEvent {
  enum class Kind { Key, MouseMove, MouseButton, Touch, GamepadDevice, GamepadAxis, GamepadButton };
  Kind kind = Kind::Key;
  std::string key;   // Key: lower-case key name ("a", "space", "left shift")
  bool down = false; // Key, MouseButton; Touch: true for down, false for up
  int button = 0;    // MouseButton: 0 left, 1 right, 2 middle; Touch: finger id
  Vec2 position;     // MouseMove, Touch (a touch "move" has down = true and moved = true)
  bool moved = false;
  bool canceled = false; // Touch: the system took the finger away
  // Gamepads: `device` is the pad's id; GamepadDevice has `down` true when it is plugged in
  // (`key` its name) and false when it is pulled out; GamepadAxis has the axis name in `key`
  // ("leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger") and its `value`
  // (-1..1, y up); GamepadButton has the button name in `key` ("a", "b", "x", "y", "back",
  // "start", "leftshoulder", "dpleft", ...) and `down`.
  int device = 0;
  float value = 0;
  bool rumble = false; // GamepadDevice: the pad has rumble motors
};

/// What kind of device gave the last deliberate input: a key, mouse button or finger going
/// down, a pad's button going down or a stick pushed past half way. Moving the mouse alone
/// does not count.
enum class InputDevice { None, Pointer, Keyboard, Gamepad };

/// Keys, mouse and touches of the current frame. Events queue up between frames and are
/// applied, in order, at the start of the next frame, so every reader of one frame sees the
/// same state and a press that ends within one frame still counts as pressed and released.
class Input {
public:
  void push(const InputEvent& event);
  /// Applies the queued events and advances the named axes by `unscaledDt`.
  void beginFrame(float unscaledDt);
  /// Called with every event as it is applied (recording uses it).
  void setListener(std::function<void(const InputEvent&)> listener) {
    m_listener = std::move(listener);
  }

  /// Marks the held key `name` as taken by the interface (a menu chose with it): to every
  /// reader it reads as up until it is released, so the press that closed a menu does not also
  /// reach the game behind it.
  void useKey(const std::string& name);
  /// As `useKey`, for a button of pad `pad` (`kAnyGamepad`: the first).
  void useGamepadButton(const std::string& button, int pad = kAnyGamepad);

  bool getKey(const std::string& name) const;
  bool getKeyDown(const std::string& name) const;
  bool getKeyUp(const std::string& name) const;
  /// Any key held / pressed this frame.
  bool anyKey() const;
  bool anyKeyDown() const;

  bool getMouseButton(int button) const;
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return m_mouse; }
  /// True once the mouse has moved or been pressed: before that it points nowhere.
  bool mousePresent() const { return m_mousePresent; }
  /// Where the pointer that moved or went down last is, in screen pixels: the mouse, or a finger
  /// (a lifted finger's last place stays until another pointer moves). (0, 0) before any.
  Vec2 pointerPosition() const { return m_pointer; }

  const std::vector<Touch>& touches() const { return m_touches; }
  int touchCount() const { return static_cast<int>(m_touches.size()); }

  /// The named axis "Horizontal": A/D and the left/right arrows (and a gamepad's d-pad and
  /// left stick pushed past half way), easing toward the held direction at 3 units per second
  /// and back to 0 at 3 per second, snapping through 0 when reversed. Unknown axes read 0.
  float getAxis(const std::string& axis) const;
  /// The axis without easing: -1, 0 or +1.
  float getAxisRaw(const std::string& axis) const;
  /// The named button "Fire1": the left mouse button or left Ctrl.
  bool getButton(const std::string& button) const;
  bool getButtonDown(const std::string& button) const;
  bool getButtonUp(const std::string& button) const;

  /// Extra contribution to the horizontal axis from a gamepad stick, in -1..1; when it is 0 the
  /// first gamepad's left stick counts instead.
  void setStickX(float x) { m_stickX = x; }

  /// Gamepad ids in the order they were plugged in; `kAnyGamepad` below means the first.
  static constexpr int kAnyGamepad = -1;
  std::vector<int> gamepads() const;
  /// The axis `axis` of gamepad `pad` in -1..1 (y up), or 0 when there is no such pad.
  float getGamepadAxis(const std::string& axis, int pad = kAnyGamepad) const;
  bool getGamepadButton(const std::string& button, int pad = kAnyGamepad) const;
  bool getGamepadButtonDown(const std::string& button, int pad = kAnyGamepad) const;
  bool getGamepadButtonUp(const std::string& button, int pad = kAnyGamepad) const;

  /// The device of the last deliberate input (see `InputDevice`).
  InputDevice lastDevice() const { return m_lastDevice; }

  /// Asks pad `pad` (`kAnyGamepad`: the first) to rumble with its low- and high-frequency motors
  /// at `low` and `high` (0..1) for `seconds`. Returns false, and sends nothing, when there is
  /// no such pad or it has no motors.
  bool rumble(int pad, float low, float high, float seconds);
  /// Where rumble requests go; nullptr (the default) keeps them in `recordedRumble()`. The
  /// motors must outlive their use here.
  void setRumbleMotors(RumbleMotors* motors) { m_motors = motors; }
  const RecordedRumble& recordedRumble() const { return m_recordedRumble; }

  static constexpr float kAxisSpeed = 3.0f;
  /// How far a stick must be pushed to count as a deliberate input of the pad.
  static constexpr float kStickPush = 0.5f;

private:
  struct KeyState {
    bool held = false, pressed = false, released = false;
    bool used = false; // taken by the interface until released
  };
  struct Gamepad {
    int id = 0;
    std::string name;
    bool rumble = false;
    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, KeyState, std::less<>> buttons;
  };
  /// The state readers see: a used key or button reads as up.
  KeyState key(const std::string& name) const;
  const Gamepad* gamepad(int pad) const;
  KeyState padButton(const std::string& name, int pad) const;
  void apply(const InputEvent& e);
  void applyGamepad(const InputEvent& e);

  std::vector<InputEvent> m_queue;
  std::map<std::string, KeyState, std::less<>> m_keys;
  KeyState m_mouseButtons[3];
  Vec2 m_mouse;
  Vec2 m_pointer;
  bool m_mousePresent = false;
  std::vector<Gamepad> m_gamepads; // in plug-in order
  std::vector<Touch> m_touches;
  float m_horizontal = 0;
  float m_stickX = 0;
  std::function<void(const InputEvent&)> m_listener;
  InputDevice m_lastDevice = InputDevice::None;
  RumbleMotors* m_motors = nullptr;
  RecordedRumble m_recordedRumble;
};

} // namespace gf
