#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_fixture.hpp"

namespace {

/// A shipped level played by a scripted hand: runs one way and the other, jumps, swings the
/// sword and shoots, for as long as asked.
class LongPlay : public gftest::Game, public ::testing::WithParamInterface<const char*> {
public:
  LongPlay() : Game(gf::Project::load(contentDir()), GetParam()) {}

  std::size_t objects() {
    return engine.activeScene().objectCount() + engine.persistentScene().objectCount();
  }
  /// Plays `seconds` of the script, going on from where it was.
  void play(float seconds) {
    const int n = static_cast<int>(seconds / kStep);
    for (int i = 0; i < n; ++i, ++m_frame) {
      const int phase = m_frame % 600; // 12 s: six to the right, six to the left
      if (phase == 0 || phase == 300) {
        key(phase == 0 ? "a" : "d", false);
        key(phase == 0 ? "d" : "a", true);
      }
      // Taps: down in one frame, up in the next.
      if (m_frame % 35 < 2) key("space", m_frame % 35 == 0);
      if (m_frame % 50 < 2) key("f", m_frame % 50 == 0);
      if (m_frame % 45 < 2) mouseButton(m_frame % 45 == 0);
      frames(1);
    }
  }

private:
  long m_frame = 0;
};

TEST_P(LongPlay, TenMinutesEndWithAboutTheObjectsOfTheFirstMinute) {
  play(60);
  const std::size_t afterOneMinute = objects();
  play(540);
  const std::size_t afterTen = objects();
  EXPECT_LE(afterTen, afterOneMinute * 6 / 5) << "after one minute " << afterOneMinute;
  EXPECT_GE(afterTen, afterOneMinute * 4 / 5) << "after one minute " << afterOneMinute;
}

INSTANTIATE_TEST_SUITE_P(Levels, LongPlay,
                         ::testing::Values("level 1", "level 2", "level 3", "level 4", "level 5",
                                           "level 6", "level 7", "level 8"),
                         [](const auto& info) {
                           std::string name = info.param;
                           name.erase(name.find(' '), 1);
                           return name;
                         });

} // namespace
