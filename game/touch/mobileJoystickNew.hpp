#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class RectTransform;
}
class player;

/// The touch joystick: a knob element that follows the dragging finger, publishes a dead-zoned
/// two-axis input in `joystickPosition` and steers the character as the keys do (its `direction`
/// and facing), standing it still inside the horizontal dead zone. Lifting the finger springs it
/// back and stops the character.
class mobileJoystickNew : public gf::Component {
public:
  /// Subscribers told of each new input.
  class MoveEvent {
  public:
    using Handler = std::function<void(gf::Vec2)>;
    /// Adds `handler`; returns an id for `unsubscribe`.
    std::uint64_t subscribe(Handler handler);
    void unsubscribe(std::uint64_t id);
    bool hasSubscribers() const { return !m_handlers.empty(); }
    /// Calls every handler with `input`, in subscription order.
    void notify(gf::Vec2 input) const;

  private:
    std::vector<std::pair<std::uint64_t, Handler>> m_handlers;
    std::uint64_t m_nextId = 1;
  };

  /// The knob's own rectangle: the reference of the pointer conversion and the thing moved.
  gf::Ref<gf::RectTransform> joystickTransform;
  gf::Vec2 lastInput;
  /// Dead zone per axis, on the normalized offset (strict: a value equal to it is inside).
  float dragThreshold = 0.6f;
  /// Knob travel at full deflection, canvas units.
  int dragMovementDistance = 30;
  /// Finger offset that counts as full deflection, canvas units.
  int dragOffsetDistance = 100;
  MoveEvent OnMove;
  /// The current input, each axis in [-1, 1]; zero when released.
  gf::Vec2 joystickPosition;
  gf::Ref<::player> player;

  static void describe(gf::Schema<mobileJoystickNew>& s);

  void onCreate() override;
  bool wantsPointerEvents() const override { return true; }
  void onDrag(const gf::PointerEvent& e) override;
  void onPointerUp(const gf::PointerEvent& e) override;

  /// Each axis of `offset` when its magnitude is strictly greater than `dragThreshold`, else 0.
  gf::Vec2 CalculateMovementInput(gf::Vec2 offset) const;
  /// `lastInput`, which nothing writes: always zero.
  gf::Vec2 GetInput() const { return lastInput; }

private:
  void publish(gf::Vec2 input);
  void steer(float direction);
};
