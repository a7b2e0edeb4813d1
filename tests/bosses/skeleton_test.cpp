/*
 * Checks how the skeleton boss runs at the player, when it attacks and when its swing hurts. The
 * running state is driven through whole frames, with the character hovering at exact distances.
 * Damage is checked along two paths: through the attack animation, and by calling the weapon
 * directly to test its circle without the clip's timing.
 */
#include "game/enemies/Boss_run.hpp"
#include "game/enemies/SkelBoss.hpp"
#include "game/enemies/SkelWeapon.hpp"
#include "game/enemies/skelTrigger.hpp"
#include "tests/bosses/boss_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace bosstest {
namespace {

class Skeleton : public Arena {
public:
  Boss_run& run() { return behaviour<Boss_run>("Skeleton"); }
};

using gftest::PrintTo;

struct PaceCase {
  float dt;
  int frames;
};
void PrintTo(const PaceCase& c, std::ostream* os) {
  *os << c.frames << " frames of " << c.dt << " s";
}

class SkeletonPace : public Skeleton, public ::testing::WithParamInterface<PaceCase> {};

// The step is a fixed 0.06 per frame: 20 frames of 0.04 s cover 1.2 units, the same as 20 frames
// of 0.02 s. Scaling by frame time would break the longer cases.
TEST_P(SkeletonPace, EachRunFrameCoversSpeedTimesThePhysicsStepWhateverTheFrameTime) {
  const PaceCase c = GetParam();
  hover({-30, 0.5f});
  wake("Skeleton");
  frames(2, c.dt); // enter the run, then its first move
  const float x = at("Skeleton").x;
  frames(c.frames, c.dt);
  EXPECT_NEAR(at("Skeleton").x - x, -0.06f * c.frames, 1e-4f) << "3 units/s × 0.02 s per frame";
  EXPECT_FLOAT_EQ(at("Skeleton").y, 1.125f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, SkeletonPace,
                         ::testing::Values(PaceCase{0.02f, 20}, PaceCase{0.04f, 20},
                                           PaceCase{0.1f, 5}));

struct ReachCase {
  const char* name;
  // Distance counts in both axes: 1.5 straight above is within reach, while 3 above is not,
  // although the x difference is 0 in both.
  gf::Vec2 player;
  bool attacks;
};

class SkeletonReach : public Skeleton, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(SkeletonReach, AttacksWhenThePlayerIsWithinTwoUnitsEdgeIncluded) {
  const ReachCase c = GetParam();
  hover(c.player);
  wake("Skeleton");
  frames(1);
  // Stopped after the frame that enters the run and before its first move. Otherwise the boss
  // would walk into range and "justBeyond", at 2.001, would attack.
  run().speed = 0;
  const float x = at("Skeleton").x;
  frames(10);
  EXPECT_EQ(state("Skeleton") == "Attack", c.attacks);
  EXPECT_EQ(run().entered, c.attacks);
  EXPECT_FLOAT_EQ(at("Skeleton").x, x);
}

// The skeleton's body is at (6, 1.125).
INSTANTIATE_TEST_SUITE_P(Distances, SkeletonReach,
                         ::testing::Values(ReachCase{"exactlyTwo", {4, 1.125f}, true},
                                           ReachCase{"justBeyond", {3.999f, 1.125f}, false},
                                           ReachCase{"aboveWithin", {6, 2.625f}, true},
                                           ReachCase{"aboveBeyond", {6, 4.125f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Skeleton, StraightAboveItMakesNoHorizontalProgressAndKeepsItsFacing) {
  // Three units up is beyond the reach of 2, so the run goes on, with a target x equal to its own.
  hover({6, 4.125f});
  wake("Skeleton");
  frames(20);
  EXPECT_FLOAT_EQ(at("Skeleton").x, 6);
  EXPECT_FALSE(object("Skeleton").getComponent<SkelBoss>()->isFlipped);
  EXPECT_EQ(state("Skeleton"), "Run");
}

TEST_F(Skeleton, TheSwingHurtsOnlyFromItsAnimationEventAndShakesNothing) {
  place({4.5f, 0.5f});
  wake("Skeleton");
  // Checked before a frame has run: the link to the running state is in place as soon as the boss
  // is active.
  EXPECT_EQ(object("Skeleton").getComponent<skelTrigger>()->br, &run());
  ASSERT_TRUE(until("Skeleton", "Attack", 5));
  EXPECT_FALSE(anim("Skeleton").isTriggerSet("AttackTrigger")) << "cleared on leaving the run";

  // The damage must show up after 0.39 s of the clip and before 0.45 s, two frames past the loop.
  while (anim("Skeleton").currentStateInfo().time < 0.39) {
    EXPECT_EQ(lost(), 0) << "the trigger alone never hurts";
    frames(1);
  }
  frames(2);
  EXPECT_EQ(lost(), 2);
  EXPECT_EQ(state("Main Camera"), "still");
}

TEST_F(Skeleton, ASwingCalledWithNobodyInItsCircleDoesNothingAndAfterATurnHitsBehind) {
  place({7.5f, 0.5f}); // behind the skeleton, which faces −x
  wake("Skeleton");
  frames(1);
  SkelWeapon& weapon = *object("Skeleton").getComponent<SkelWeapon>();
  // The circle lies around x 4.8 and ends at 5.6, well short of the player at 7.5. After the turn
  // its centre is at 7.2.
  weapon.Attack();
  EXPECT_EQ(lost(), 0);

  object("Skeleton").getComponent<SkelBoss>()->lookAtPlayer();
  weapon.Attack();
  EXPECT_EQ(lost(), 2) << "the swing circle turns with the boss";
}

} // namespace
} // namespace bosstest
