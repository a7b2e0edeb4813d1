#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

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
  enum class Kind { Key, MouseMove, MouseButton, Touch };
  Kind kind = Kind::Key;
  std::string key;  // Key: lower-case key name ("a", "space", "left shift")
  bool down = false; // Key, MouseButton; Touch: true for down, false for up
  int button = 0;    // MouseButton: 0 left, 1 right, 2 middle; Touch: finger id
  Vec2 position;     // MouseMove, Touch (a touch "move" has down = true and moved = true)
  bool moved = false;
  bool canceled = false; // Touch: the system took the finger away
};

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

  const std::vector<Touch>& touches() const { return m_touches; }
  int touchCount() const { return static_cast<int>(m_touches.size()); }

  /// The named axis "Horizontal": A/D and the left/right arrows, easing toward the held
  /// direction at 3 units per second and back to 0 at 3 per second, snapping through 0 when
  /// reversed. Unknown axes read 0.
  float getAxis(const std::string& axis) const;
  /// The axis without easing: -1, 0 or +1.
  float getAxisRaw(const std::string& axis) const;
  /// The named button "Fire1": the left mouse button or left Ctrl.
  bool getButton(const std::string& button) const;
  bool getButtonDown(const std::string& button) const;
  bool getButtonUp(const std::string& button) const;

  /// Extra contribution to the horizontal axis from a gamepad stick, in -1..1.
  void setStickX(float x) { m_stickX = x; }

  static constexpr float kAxisSpeed = 3.0f;

private:
  struct KeyState {
    bool held = false, pressed = false, released = false;
  };
  const KeyState& key(const std::string& name) const;
  void apply(const InputEvent& e);

  std::vector<InputEvent> m_queue;
  std::map<std::string, KeyState, std::less<>> m_keys;
  KeyState m_mouseButtons[3];
  Vec2 m_mouse;
  std::vector<Touch> m_touches;
  float m_horizontal = 0;
  float m_stickX = 0;
  std::function<void(const InputEvent&)> m_listener;
};

} // namespace gf
