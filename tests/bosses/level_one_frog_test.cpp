/*
 * Checks the rhythm and travel of the first level's frog, which alternates between idling and
 * jumping. `record()` samples the state and x after each frame and folds equal neighbours into
 * stays, whose lengths and travel are then compared with the allowed ranges. The other cases cover
 * a jump without a player and one that reaches its target.
 */
#include <vector>

#include "tests/bosses/boss_fixture.hpp"

namespace bosstest {
namespace {

constexpr float kDt = gftest::Level::kStep;

struct Stay {
  std::string state;
  int frames = 0;
  float fromX = 0;
  float toX = 0;
};

class LevelOneFrog : public Arena {
public:
  /// The states the frog goes through in `n` frames, with their lengths and x travel.
  std::vector<Stay> record(int n) {
    std::vector<Stay> stays;
    for (int i = 0; i < n; ++i) {
      frames(1);
      const std::string now = state("LevelOneFrog");
      // A change of state opens a new stay with 0 frames, and the line after it counts the current
      // frame. Intro, Idle, Idle becomes one stay of 1 frame and one of 2.
      if (stays.empty() || stays.back().state != now)
        stays.push_back({now, 0, at("LevelOneFrog").x});
      ++stays.back().frames;
      stays.back().toX = at("LevelOneFrog").x;
    }
    return stays;
  }
};

class FrogAlternation : public LevelOneFrog, public ::testing::WithParamInterface<int> {};

TEST_P(FrogAlternation, AlternatesIdleAndJumpForTheirRandomTimesMovingOnlyInTheJump) {
  hover({-40, 0.5f});
  wake("LevelOneFrog", seedPicking(GetParam()));
  const std::vector<Stay> stays = record(500); // 10 s
  ASSERT_GE(stays.size(), 6u);
  EXPECT_EQ(stays[0].state, "Intro");
  EXPECT_EQ(stays[1].state, GetParam() == 0 ? "Idle" : "Jump");

  // Every whole stay but the last: idle 1–2 s and jump 0.6–1 s, plus the frames that set and
  // take the trigger.
  for (std::size_t i = 1; i + 1 < stays.size(); ++i) {
    const Stay& s = stays[i];
    const bool idle = s.state == "Idle";
    ASSERT_TRUE(idle || s.state == "Jump") << s.state;
    const float seconds = s.frames * kDt;
    // In frames of 0.02 s an idle may last 51 to 103 and a jump 31 to 53.
    EXPECT_GE(seconds, (idle ? 1.0f : 0.6f) + kDt - 1e-4f) << i;
    EXPECT_LE(seconds, (idle ? 2.0f : 1.0f) + 3 * kDt + 1e-4f) << i;
    if (idle) {
      EXPECT_FLOAT_EQ(s.toX, s.fromX) << "the idle frog stays put";
    }
  }
  // The slowest idle and jump take 2.06 + 1.06 s, so 10 s hold three full jumps. At 0.6 s or more
  // each they cover at least 3.6 units, from x 6 to 2.4.
  EXPECT_LT(at("LevelOneFrog").x, 6 - 3) << "each jump carries it 2 units/s toward the player";
  EXPECT_FLOAT_EQ(at("LevelOneFrog").y, 0.75f) << "no vertical motion";
  EXPECT_EQ(at("LevelOneFrog").z, 0) << "a jump writes z = 0";
}

INSTANTIATE_TEST_SUITE_P(FirstPick, FrogAlternation, ::testing::Values(0, 1));

TEST_F(LevelOneFrog, AJumpBegunWithNoPlayerDoesNothingAndNeverEnds) {
  object("Player1").setActive(false);
  wake("LevelOneFrog", seedPicking(1));
  // Two seconds, twice the longest jump time, so a running countdown would have ended the state.
  frames(100);
  EXPECT_EQ(state("LevelOneFrog"), "Jump");
  EXPECT_EQ(at("LevelOneFrog"), gf::Vec3(6, 0.75f, 2));
}

TEST_F(LevelOneFrog, TheJumpStopsOnThePlayersX) {
  hover({5.9f, 3});
  wake("LevelOneFrog", seedPicking(1));
  // Steps of 0.04 cover the 0.1 in three frames, the last one shortened. The 0.4 s run is less
  // than the shortest jump, so the frog is still jumping.
  frames(20);
  EXPECT_FLOAT_EQ(at("LevelOneFrog").x, 5.9f) << "a nearer target is reached exactly";
}

} // namespace
} // namespace bosstest
