/*
 * Checks which presses of jump take effect and with what speed, on the ground and after walking
 * off a ledge. The running count numberOfJumps decides this together with canJumpTrice, and
 * landing does not clear it. The tests run one frame before anything else, because that frame
 * overwrites canJumpTrice with the saved value.
 */
#include <vector>

#include "tests/player/level_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace playertest {
namespace {

enum class Before { Nothing, GroundJump, DoubleJump };

using gftest::PrintTo;

struct JumpCase {
  const char* name;
  Before before;
  int canJumpTrice;
  std::vector<float> factors; // of jumpForce, one per jump that happened, off the ledge
};

class LedgeJumps : public Level, public ::testing::WithParamInterface<JumpCase> {
public:
  void land() {
    // Right after a jump the ground check can still report ground, so this waits up to 20 frames
    // for the take-off. Without it the next loop could end at once, before the character has left
    // the ground.
    for (int i = 0; i < 20 && hero().IsGrounded(); ++i)
      frames(1);
    for (int i = 0; i < 300 && !hero().IsGrounded(); ++i)
      frames(1);
    ASSERT_TRUE(hero().IsGrounded());
  }
  /// Presses jump four times in the air, one press every five frames, and lists the factors
  /// of the jumps that happened.
  std::vector<float> pressFourTimes() {
    std::vector<float> out;
    for (int i = 0; i < 4; ++i) {
      const int before = hero().numberOfJumps;
      hero().Jump();
      // The speed is read before a frame runs, while gravity has not yet changed it. A refused
      // press leaves the count as it was and adds nothing to the list.
      if (hero().numberOfJumps != before) out.push_back(body().velocity().y / hero().jumpForce);
      frames(5);
    }
    return out;
  }
};

TEST_P(LedgeJumps, LandingNeverResetsTheCount) {
  const JumpCase& c = GetParam();
  frames(1);
  hero().canJumpTrice = c.canJumpTrice;
  if (c.before != Before::Nothing) {
    hero().Jump();
    if (c.before == Before::DoubleJump) {
      frames(10);
      hero().Jump();
    }
    land();
  }
  const int count = hero().numberOfJumps;

  // Walk off the right end of the ledge.
  place({20, 6.5f});
  frames(10);
  ASSERT_TRUE(hero().IsGrounded());
  hero().direction = 1;
  for (int i = 0; i < 200 && hero().IsGrounded(); ++i)
    frames(1);
  hero().direction = 0;
  ASSERT_FALSE(hero().IsGrounded());
  EXPECT_EQ(hero().numberOfJumps, count) << "walking off does not count";

  const std::vector<float> factors = pressFourTimes();
  ASSERT_EQ(factors.size(), c.factors.size());
  for (std::size_t i = 0; i < factors.size(); ++i)
    EXPECT_NEAR(factors[i], c.factors[i], 1e-5f);
}

// After a ground jump the count is 1, so the air presses go on with the second factor, 0.85, and
// at canJumpTrice 1 also with the third, 0.6. With a count of 0 no press in the air works, and a
// canJumpTrice of 2 allows no third jump.
INSTANTIATE_TEST_SUITE_P(
    Cases, LedgeJumps,
    ::testing::Values(JumpCase{"noJumpYet", Before::Nothing, 0, {}},
                      JumpCase{"noJumpYetTrice", Before::Nothing, 1, {}},
                      JumpCase{"afterGroundJump", Before::GroundJump, 0, {0.85f}},
                      JumpCase{"afterGroundJumpTrice", Before::GroundJump, 1, {0.85f, 0.6f}},
                      JumpCase{"afterDoubleJump", Before::DoubleJump, 0, {}},
                      JumpCase{"afterDoubleJumpTrice", Before::DoubleJump, 1, {0.6f}},
                      JumpCase{"afterDoubleJumpTriceTwo", Before::DoubleJump, 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct GroundCase {
  int canJumpTrice;
  int jumps;
};
void PrintTo(const GroundCase& c, std::ostream* os) { *os << "canJumpTrice " << c.canJumpTrice; }

class GroundJumps : public Level, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundJumps, ThirdJumpOnlyWithTheTripleJumpAtOne) {
  frames(1);
  hero().canJumpTrice = GetParam().canJumpTrice;
  const float factors[] = {1.0f, 0.85f, 0.6f};
  for (int i = 0; i < 4; ++i) {
    const float vy = body().velocity().y;
    // Stopped so that a playing sound can come from this press alone.
    sound("Player1/JumpSound").stop();
    hero().Jump();
    // jumps is at most 3, which keeps the index inside the three factors on the fourth press. The
    // speeds are 11, 9.35 and 6.6, set afresh whatever vertical speed was left.
    if (i < GetParam().jumps) {
      EXPECT_NEAR(body().velocity().y, 11.0f * factors[i], 1e-4f) << "jump " << i;
      EXPECT_TRUE(sound("Player1/JumpSound").isPlaying());
    } else {
      EXPECT_EQ(body().velocity().y, vy) << "jump " << i;
      EXPECT_FALSE(sound("Player1/JumpSound").isPlaying());
    }
    frames(8);
  }
  EXPECT_EQ(hero().numberOfJumps, GetParam().jumps);
}

INSTANTIATE_TEST_SUITE_P(Trice, GroundJumps,
                         ::testing::Values(GroundCase{0, 2}, GroundCase{1, 3}, GroundCase{2, 2},
                                           GroundCase{-1, 2}));

TEST_F(Level, GroundJumpKeepsTheHorizontalVelocity) {
  frames(1);
  body().setVelocity({2.5f, 0});
  hero().Jump();
  EXPECT_EQ(body().velocity().x, 2.5f);
  EXPECT_EQ(body().velocity().y, 11.0f);
  EXPECT_EQ(hero().numberOfJumps, 1);
}

} // namespace
} // namespace playertest
