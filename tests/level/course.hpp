#pragma once

#include "engine/audio/audio_module.hpp"
#include "engine/core/engine.hpp"
#include "game/level/GoldScript.hpp"
#include "game/level/finishDoor.hpp"
#include "game/level/keyScript.hpp"
#include "tests/support/level_fixture.hpp"

namespace leveltest {

/// tests/fixtures/level/door.json, followed in the build list by next.json: the character on
/// wide ground (top at y 0) carrying the gold counter, the coin and key components; gold pieces
/// at x 6 and 6.3 (touched together), 9 and 11; a coin at x -6; keys at x -12 and -16; a crate
/// with a body at x 17; the exit door at x 20; the screen transition on the camera; a canvas with
/// the gold number and the hidden finish menu (three hidden stars and the next-level button).
class Course : public gftest::Level {
public:
  Course() : gftest::Level("level", "door", {"next"}) {}
  /// The same course with a build list of the test's own.
  explicit Course(gf::Project project) : gftest::Level(std::move(project), "level", "door") {}

  GoldScript& gold() { return *object("Player1").getComponent<GoldScript>(); }
  keyScript& keys() { return *object("Player1").getComponent<keyScript>(); }
  finishDoor& door() { return *object("Door").getComponent<finishDoor>(); }
  bool exists(const std::string& path) { return engine.findPath(path) != nullptr; }
  bool shown(const std::string& path) { return object(path).activeSelf(); }
  int stored(const char* key) { return engine.prefs().getInt(key, -1); }
  /// Sounds of the recipe `clip` playing now.
  int voicesOf(const std::string& clip) {
    int n = 0;
    for (const gf::Voice* v : gf::AudioModule::of(engine).playing())
      n += v->clip->name() == clip;
    return n;
  }

  /// Moves the character onto `x` on the ground and runs `n` frames there.
  void standAt(float x, int n = 2) {
    place({x, 0.5f});
    frames(n);
  }
  /// Takes the key at x -12 and walks into the door.
  void finish() {
    standAt(-12);
    standAt(20, 1);
  }
  /// Seconds as whole frames of `kStep`.
  static int framesOf(float seconds) { return static_cast<int>(seconds / kStep + 0.5f); }
};

} // namespace leveltest
