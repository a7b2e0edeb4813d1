#pragma once

#include "engine/core/math.hpp"

namespace gf {

/// What a pointer hook is told. The mouse is one pointer (`kMouse`); every finger is a pointer of
/// its own, numbered by its finger id. Positions are screen pixels, origin bottom-left.
struct PointerEvent {
  static constexpr int kMouse = -1;
  /// The keyboard and gamepad focus of menus (see `FocusModule`), which enters, leaves and
  /// clicks like a pointer that never goes down.
  static constexpr int kFocus = -2;

  int pointerId = kMouse;
  /// Where the pointer is now.
  Vec2 position;
  /// How far it moved since the previous frame.
  Vec2 delta;
  /// Where it went down (the current position before the first press).
  Vec2 pressPosition;
  /// True while it is held down (false in the up and click events).
  bool pressed = false;
};

} // namespace gf
