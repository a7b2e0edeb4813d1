#pragma once

#include <string>

#include "engine/physics/one_way_platform.hpp"
#include "game/player/dashMove.hpp"
#include "game/touch/SwipeManager.hpp"
#include "tests/support/level_fixture.hpp"

namespace dashtest {

/// tests/fixtures/dash/level.json: the character on wide ground (top at y 0) with the dash
/// (speed 20, 0.25 s, cooldown 2 s) and its trail and sound; the swipe detector; two drop
/// platforms (tops at y 3.1, x -40 and -50); a jump pad (top at y 0.5, x -19 to -21); a lift
/// going between x 40 and 46 at y 3 and a still carrying platform at x 60, y 3 (tops at 3.2);
/// the dash tail; a canvas with the dash button (centre at pixel 1130, 150) and the reduced
/// joystick's knob (centre at pixel 412, 157).
class Level : public gftest::Level {
public:
  static constexpr gf::Vec2 kDashButton{1130, 150};
  static constexpr gf::Vec2 kOldKnob{412, 157};

  Level() : gftest::Level("dash", "level") {
    // The flags are shared by every detector of the process: start each test clean.
    SwipeManager::tap = SwipeManager::swipeLeft = SwipeManager::swipeRight = false;
    SwipeManager::swipeUp = SwipeManager::swipeDown = SwipeManager::swipeEnded = false;
  }

  gf::Transform& carried() { return character().transform(); }
  dashMove& dash() { return *character().getComponent<dashMove>(); }
  gf::OneWayPlatform& effector(const std::string& path) {
    return *object(path).getComponent<gf::OneWayPlatform>();
  }

  /// A whole downward swipe of the first finger, over three frames, clear of the character and
  /// the buttons.
  void swipeDown() {
    touch(0, "down", {900, 600});
    frames(1);
    touch(0, "move", {900, 500});
    frames(1);
    touch(0, "up");
  }
};

} // namespace dashtest
