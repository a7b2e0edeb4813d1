#pragma once

#include "tests/support/level_fixture.hpp"

namespace playertest {

/// tests/fixtures/player/level.json: a character on wide ground (top at y 0) with a ledge (top at
/// y 6, x 18 to 22), solid thorns at x -10, a thorn trigger at x -20, the sound holder, and a
/// canvas with five hearts and the joystick knob.
class Level : public gftest::Level {
public:
  explicit Level(const std::string& fixture = "level") : gftest::Level("player", fixture) {}
};

} // namespace playertest
