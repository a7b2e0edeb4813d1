/*
 * Turns queued device events into per-frame state that the getters only read. `beginFrame` drives
 * it: it first clears the edges left from the previous frame, then passes each queued event
 * through `apply`, which hands pad events to `applyGamepad`, and last eases the horizontal axis
 * from the state just built. Keys, mouse buttons and pad buttons share one edge rule in `press`.
 * Keys and pad buttons are read through `key` and `padButton`, which blank out entries the
 * interface has taken. Call `beginFrame` once per frame, before the readers.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cmath>

namespace gf {
namespace {

const char* const kLeftKeys[] = {"a", "left"};
const char* const kRightKeys[] = {"d", "right"};

// Edges are raised only on a change of `held`, so a repeated down event gives no second `pressed`.
// Nothing is cleared here: down then up in one frame leaves `pressed` and `released` both true
// with `held` false.
void press(bool down, auto& k) {
  if (down && !k.held) k.pressed = true;
  if (!down && k.held) k.released = true;
  k.held = down;
}

} // namespace

void Input::push(const InputEvent& event) { m_queue.push_back(event); }

Input::KeyState Input::key(const std::string& name) const {
  auto it = m_keys.find(name);
  return it == m_keys.end() || it->second.used ? KeyState{} : it->second;
}

void Input::useKey(const std::string& name) {
  // Only a held key can be marked, since the mark lasts until release; marking a key that is up
  // does nothing.
  if (auto it = m_keys.find(name); it != m_keys.end() && it->second.held) it->second.used = true;
}

void Input::useGamepadButton(const std::string& button, int pad) {
  for (Gamepad& p : m_gamepads) {
    if (pad != kAnyGamepad && p.id != pad) continue;
    if (auto it = p.buttons.find(button); it != p.buttons.end() && it->second.held)
      it->second.used = true;
    return;
  }
}

void Input::apply(const InputEvent& e) {
  // The listener runs before the event changes any state, and also gets events that are ignored
  // below, such as a mouse button outside 0..2.
  if (m_listener) m_listener(e);
  switch (e.kind) {
  case InputEvent::Kind::Key:
    press(e.down, m_keys[e.key]);
    if (e.down) m_lastDevice = InputDevice::Keyboard;
    break;
  case InputEvent::Kind::MouseMove:
    m_mouse = m_pointer = e.position;
    m_mousePresent = true;
    break;
  case InputEvent::Kind::MouseButton:
    if (e.button < 0 || e.button > 2) break;
    m_mousePresent = true;
    press(e.down, m_mouseButtons[e.button]);
    if (e.down) m_lastDevice = InputDevice::Pointer;
    break;
  case InputEvent::Kind::GamepadDevice:
  case InputEvent::Kind::GamepadAxis:
  case InputEvent::Kind::GamepadButton:
    applyGamepad(e);
    break;
  case InputEvent::Kind::Touch: {
    auto it = std::find_if(m_touches.begin(), m_touches.end(),
                           [&](const Touch& t) { return t.fingerId == e.button; });
    if (e.down && !e.moved) {
      // A second down for a finger already in the list replaces its entry, so a finger id appears
      // at most once.
      if (it != m_touches.end()) m_touches.erase(it);
      m_touches.push_back({e.button, e.position, {}, TouchPhase::Began});
      m_pointer = e.position;
      m_lastDevice = InputDevice::Pointer;
      break;
    }
    if (it == m_touches.end()) break; // a move or lift of a finger that never touched
    if (e.down) {
      // Moves within a frame add up: down at x 10, then moves to 13 and 15, give a delta of 5. The
      // phase stays `Began` for that frame, so readers don't miss the start of the touch.
      it->deltaPosition += e.position - it->position;
      it->position = m_pointer = e.position;
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      break;
    }
    it->deltaPosition += e.position - it->position;
    if (e.position != Vec2{}) it->position = e.position;
    // The lifted finger stays in the list for this frame so that readers can see its end; the next
    // `beginFrame` removes it.
    it->phase = e.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    break;
  }
  }
}

void Input::beginFrame(float unscaledDt) {
  // 1. Forget last frame's edges, used keys that were let go, and lifted fingers.
  const auto forget = [](KeyState& k) {
    k.pressed = k.released = false;
    // The mark outlasts the frame of the release, which hides the `released` edge too, and is
    // dropped one frame later.
    k.used = k.used && k.held;
  };
  for (auto& [name, k] : m_keys)
    forget(k);
  for (KeyState& b : m_mouseButtons)
    forget(b);
  for (Gamepad& pad : m_gamepads)
    for (auto& [name, b] : pad.buttons)
      forget(b);
  // Must come before the loop below, which would turn lifted fingers into `Stationary` ones that
  // never leave the list.
  std::erase_if(m_touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : m_touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // 2. Apply this frame's events in order.
  std::vector<InputEvent> queue = std::move(m_queue);
  // A moved-from vector has unspecified contents, so it is emptied explicitly. Events pushed by
  // the listener while the local queue is applied land here and wait for the next frame.
  m_queue.clear();
  for (const InputEvent& e : queue)
    apply(e);
  // 3. Ease the horizontal axis.
  const float target = getAxisRaw("Horizontal");
  // On reversal the old value is dropped first: at 0.6 with target -1 and a step of 0.1 s, the
  // axis goes to 0 and then to -0.3, not to 0.3.
  if (target != 0 && m_horizontal != 0 && (target > 0) != (m_horizontal > 0)) m_horizontal = 0;
  m_horizontal = moveTowards(m_horizontal, target, kAxisSpeed * unscaledDt);
}

bool Input::getKey(const std::string& name) const { return key(name).held; }
bool Input::getKeyDown(const std::string& name) const { return key(name).pressed; }
bool Input::getKeyUp(const std::string& name) const { return key(name).released; }

bool Input::anyKey() const {
  return std::any_of(m_keys.begin(), m_keys.end(),
                     [](const auto& k) { return k.second.held && !k.second.used; });
}
bool Input::anyKeyDown() const {
  return std::any_of(m_keys.begin(), m_keys.end(),
                     [](const auto& k) { return k.second.pressed && !k.second.used; });
}

bool Input::getMouseButton(int b) const { return b >= 0 && b < 3 && m_mouseButtons[b].held; }
bool Input::getMouseButtonDown(int b) const { return b >= 0 && b < 3 && m_mouseButtons[b].pressed; }
bool Input::getMouseButtonUp(int b) const { return b >= 0 && b < 3 && m_mouseButtons[b].released; }

float Input::getAxisRaw(const std::string& axis) const {
  if (axis != "Horizontal") return 0;
  float v = 0;
  for (const char* k : kLeftKeys)
    if (getKey(k)) v -= 1;
  for (const char* k : kRightKeys)
    if (getKey(k)) v += 1;
  if (getGamepadButton("dpleft")) v -= 1;
  if (getGamepadButton("dpright")) v += 1;
  // Both keys of one side, or a key plus the d-pad, add up to 2 and are cut to 1; opposite sides
  // cancel to 0, which lets the stick decide below.
  v = std::clamp(v, -1.0f, 1.0f);
  const float stick = m_stickX != 0 ? m_stickX : getGamepadAxis("leftx");
  if (v == 0 && std::abs(stick) > kStickPush) v = stick > 0 ? 1.0f : -1.0f;
  return v;
}

float Input::getAxis(const std::string& axis) const {
  return axis == "Horizontal" ? m_horizontal : 0.0f;
}

bool Input::getButton(const std::string& button) const {
  return button == "Fire1" && (getMouseButton(0) || getKey("left ctrl"));
}
bool Input::getButtonDown(const std::string& button) const {
  return button == "Fire1" && (getMouseButtonDown(0) || getKeyDown("left ctrl"));
}
bool Input::getButtonUp(const std::string& button) const {
  return button == "Fire1" && (getMouseButtonUp(0) || getKeyUp("left ctrl"));
}

void Input::applyGamepad(const InputEvent& e) {
  auto it = std::find_if(m_gamepads.begin(), m_gamepads.end(),
                         [&](const Gamepad& p) { return p.id == e.device; });
  if (e.kind == InputEvent::Kind::GamepadDevice) {
    // Unplugging discards the pad's axes and buttons. A repeated plug-in event for a known id is
    // ignored and keeps its state.
    if (!e.down && it != m_gamepads.end()) m_gamepads.erase(it);
    if (e.down && it == m_gamepads.end()) m_gamepads.push_back({e.device, e.key, e.rumble, {}, {}});
    return;
  }
  if (it == m_gamepads.end()) return; // a pad that was never plugged in
  if (e.kind == InputEvent::Kind::GamepadAxis) {
    it->axes[e.key] = std::clamp(e.value, -1.0f, 1.0f);
    if (std::abs(e.value) >= kStickPush) m_lastDevice = InputDevice::Gamepad;
  } else {
    press(e.down, it->buttons[e.key]);
    if (e.down) m_lastDevice = InputDevice::Gamepad;
  }
}

bool Input::rumble(int pad, float low, float high, float seconds) {
  const Gamepad* p = gamepad(pad);
  if (!p || !p->rumble) return false;
  // Uses the id of the pad found, so the motors never receive `kAnyGamepad`. Strengths are
  // clamped, `seconds` is passed on unchanged.
  const RumbleCall call{p->id, std::clamp(low, 0.0f, 1.0f), std::clamp(high, 0.0f, 1.0f), seconds};
  if (m_motors)
    m_motors->rumble(call);
  else
    m_recordedRumble.rumble(call);
  return true;
}

// The pointer refers into `m_gamepads`, so it must not be kept across a plug-in or removal.
const Input::Gamepad* Input::gamepad(int pad) const {
  if (pad == kAnyGamepad) return m_gamepads.empty() ? nullptr : &m_gamepads.front();
  for (const Gamepad& p : m_gamepads)
    if (p.id == pad) return &p;
  return nullptr;
}

// Gives a copy, blank when the pad is absent, the button has sent no event yet, or the interface
// has taken it.
Input::KeyState Input::padButton(const std::string& name, int pad) const {
  const Gamepad* p = gamepad(pad);
  if (!p) return {};
  auto it = p->buttons.find(name);
  return it == p->buttons.end() || it->second.used ? KeyState{} : it->second;
}

std::vector<int> Input::gamepads() const {
  std::vector<int> out;
  for (const Gamepad& p : m_gamepads)
    out.push_back(p.id);
  return out;
}

float Input::getGamepadAxis(const std::string& axis, int pad) const {
  const Gamepad* p = gamepad(pad);
  if (!p) return 0;
  auto it = p->axes.find(axis);
  return it == p->axes.end() ? 0.0f : it->second;
}

bool Input::getGamepadButton(const std::string& b, int pad) const { return padButton(b, pad).held; }
bool Input::getGamepadButtonDown(const std::string& b, int pad) const {
  return padButton(b, pad).pressed;
}
bool Input::getGamepadButtonUp(const std::string& b, int pad) const {
  return padButton(b, pad).released;
}

} // namespace gf
