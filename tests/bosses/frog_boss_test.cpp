/*
 * Steers the frog boss through its animation states and checks when they change, how it walks,
 * when it bites and how it dies. A case tunes the state behaviours while the boss still sleeps,
 * places the character, then wakes the boss with a seed that fixes its first random pick. Frames
 * are then run and the state name, triggers, positions and lost hearts read back. Tuning comes
 * before waking so that the first drawn times and the first steps already follow it.
 */
#include "engine/physics/rigid_body.hpp"
#include "game/enemies/SkelBoss.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/frogJump.hpp"
#include "game/enemies/idle_behaviour.hpp"
#include "game/enemies/jump_behaviour.hpp"
#include "tests/bosses/boss_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace bosstest {
namespace {

constexpr float kDt = gftest::Level::kStep;

class FrogBoss : public Arena {
public:
  // Hides the inherited `body()`. `hover()` is defined in `Arena` and still uses the character's
  // body, so calling it from here never touches the boss.
  SkelBoss& body() { return *object("FrogBoss").getComponent<SkelBoss>(); }
  /// Wakes the boss so that its intro leads to `first` ("Idle" or "Jump") and runs until it
  /// is there.
  void startIn(const std::string& first) {
    // Pick 0 leads to "Idle" and 1 to "Jump". The intro takes one frame and the picked state is
    // there on the second, so a limit of 3 leaves one spare.
    wake("FrogBoss", seedPicking(first == "Idle" ? 0 : 1));
    ASSERT_TRUE(until("FrogBoss", first, 3));
  }
  // With both speeds at 0 the distance set by `place()` stays as it is, so range checks don't
  // depend on how far the boss has walked.
  void stillBoss() {
    behaviour<idle_behaviour>("FrogBoss").speed = 0;
    behaviour<frogJump>("FrogBoss").speed = 0;
  }
};

class FrogIntro : public FrogBoss, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(FrogIntro, PicksIdleOrJumpFromTheSeededStreamAtOnce) {
  wake("FrogBoss", GetParam());
  frames(1);
  EXPECT_EQ(state("FrogBoss"), "Intro");
  frames(1);
  // Replays the boss's draw on a fresh stream with the same seed. This holds only while the
  // intro's pick is the first draw after `wake()`.
  EXPECT_EQ(state("FrogBoss"), gf::Random(GetParam()).range(0, 2) == 0 ? "Idle" : "Jump");
}

INSTANTIATE_TEST_SUITE_P(Seeds, FrogIntro,
                         ::testing::Values(Arena::seedPicking(0), Arena::seedPicking(1), 7, 8));

using gftest::PrintTo;

struct IdleCase {
  float idleTime;
  float jumpsBy; // seconds in idle before "Jump" is entered, at the latest
};
void PrintTo(const IdleCase& c, std::ostream* os) { *os << "idle " << c.idleTime << " s"; }

class FrogIdleTime : public FrogBoss, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(FrogIdleTime, JumpsOneSecondBeforeTheDrawnIdleTime) {
  const IdleCase c = GetParam();
  // Equal bounds leave the random draw one possible value, so the countdown length is known
  // without replaying the stream.
  behaviour<idle_behaviour>("FrogBoss").minTime = c.idleTime;
  behaviour<idle_behaviour>("FrogBoss").maxTime = c.idleTime;
  hover({-30, 0.5}); // far out of reach
  startIn("Idle");

  int framesInIdle = 0;
  // The cap of 500 frames (10 s) ends the loop if the jump never comes; the state check below then
  // fails.
  while (state("FrogBoss") == "Idle" && framesInIdle < 500) {
    frames(1);
    ++framesInIdle;
  }
  EXPECT_EQ(state("FrogBoss"), "Jump");
  // One frame to set the trigger, one to take it; the countdown itself ends at 1, not 0.
  EXPECT_LE(framesInIdle * kDt, c.jumpsBy + 3 * kDt + 1e-4f);
  // For an idle time of 1.5 s the countdown needs 0.5 s, or 25 frames, so 26 to 28 frames pass.
  // Times of 1 s or less give 1 to 3.
  EXPECT_GE(framesInIdle * kDt, c.jumpsBy + kDt - 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Times, FrogIdleTime,
                         ::testing::Values(IdleCase{0.5f, 0}, IdleCase{1, 0}, IdleCase{1.5f, 0.5f},
                                           IdleCase{3, 2}));

struct WalkCase {
  const char* name;
  gf::Vec2 player;
  float step;   // x change per frame
  bool flipped; // facing +x afterwards
};

class FrogWalk : public FrogBoss, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(FrogWalk, IdleFacesAndWalksTowardThePlayerAtItsOwnHeight) {
  const WalkCase c = GetParam();
  // Ten seconds keeps the jump from cutting into the 0.22 s measured below.
  behaviour<idle_behaviour>("FrogBoss").minTime = 10;
  behaviour<idle_behaviour>("FrogBoss").maxTime = 10;
  hover(c.player);
  startIn("Idle");
  const gf::Vec3 start = at("FrogBoss");
  // Taken before the first walking frame, when the boss has not turned yet; the flipped case
  // compares against its negative.
  const gf::Vec3 startRight = object("FrogBoss").transform().right();

  frames(11); // ten walking frames: the move of the last one waits for the next step
  const gf::Vec3 now = at("FrogBoss");
  EXPECT_NEAR(now.x - start.x, 10 * c.step, 1e-4f);
  EXPECT_FLOAT_EQ(now.y, start.y) << "the walk never asks for a change of height";
  EXPECT_EQ(body().isFlipped, c.flipped);
  const float rightX = object("FrogBoss").transform().right().x;
  EXPECT_NEAR(rightX, c.flipped ? -startRight.x : startRight.x, 1e-5f);
  EXPECT_EQ(object("FrogBoss").transform().localScale().z, c.flipped ? -1 : 1);
  EXPECT_EQ(state("FrogBoss"), "Idle");
}

// Idle walks at 2 units per second of physics steps: 0.04 per frame.
INSTANTIATE_TEST_SUITE_P(Sides, FrogWalk,
                         ::testing::Values(WalkCase{"left", {-10, 0.5f}, -0.04f, false},
                                           WalkCase{"right", {20, 0.5f}, 0.04f, true},
                                           WalkCase{"above", {6, 6}, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BiteCase {
  const char* name;
  // With the boss at x 6, a player at 7.8 is reached because the boss turns first. One at 6 spans
  // 5.65 to 6.35 and escapes the bite circle, which ends at 5.5.
  float playerX;
  bool hurts;
};

class FrogBite : public FrogBoss, public ::testing::WithParamInterface<BiteCase> {};

TEST_P(FrogBite, TheBiteAnimationHurtsOnceWhenTheCircleInFrontFindsThePlayer) {
  const BiteCase c = GetParam();
  stillBoss();
  place({c.playerX, 0.5f});
  startIn("Idle");
  ASSERT_TRUE(until("FrogBoss", "Bite", 3)) << "the player is within 2.5 of the boss";

  // The loss is read before each frame, so the damage has to arrive after 0.24 s of the clip and,
  // with the two frames below, before 0.30 s.
  while (anim("FrogBoss").currentStateInfo().time < 0.24) {
    EXPECT_EQ(lost(), 0) << "no damage before the bite animation's event";
    frames(1);
  }
  frames(2);
  EXPECT_EQ(lost(), c.hurts ? 2 : 0);
  EXPECT_EQ(state("Main Camera"), c.hurts ? "shake" : "still");
}

// The boss at x 6 bites around x 6 ∓ 1.5 with radius 1, on the side it faces.
INSTANTIATE_TEST_SUITE_P(Places, FrogBite,
                         ::testing::Values(BiteCase{"front", 4.2f, true},
                                           BiteCase{"behindTurnsFirst", 7.8f, true},
                                           BiteCase{"underneath", 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrogBoss, ABiteAskedForTogetherWithTheJumpIsClearedWhenTheJumpEnds) {
  behaviour<idle_behaviour>("FrogBoss").minTime = 0.5f; // "jump" in the first idle frame
  behaviour<idle_behaviour>("FrogBoss").maxTime = 0.5f;
  behaviour<jump_behaviour>("FrogBoss").minTime = 0.3f;
  behaviour<jump_behaviour>("FrogBoss").maxTime = 0.3f;
  stillBoss();
  // The distance is 6 − 3.8 = 2.2, so the idle asks for a bite but the jump does not set its own
  // "attack".
  place({3.8f, 0.5f}); // within the idle's 2.5, beyond the jump's 2
  startIn("Idle");
  frames(1);
  EXPECT_TRUE(anim("FrogBoss").isTriggerSet("jump"));
  EXPECT_TRUE(anim("FrogBoss").isTriggerSet("biteAttack"));

  frames(1);
  EXPECT_EQ(state("FrogBoss"), "Jump") << "the jump is taken before the bite";
  EXPECT_TRUE(anim("FrogBoss").isTriggerSet("biteAttack"));
  const float y = at("FrogBoss").y;
  ASSERT_TRUE(until("FrogBoss", "Idle", 30));
  EXPECT_FALSE(anim("FrogBoss").isTriggerSet("biteAttack"));
  EXPECT_FLOAT_EQ(at("FrogBoss").y, y) << "the frog lands where it took off";
  // Exactly one frame: a leftover trigger would be taken in it, while the idle's own new triggers
  // are set in it and would be taken in the next.
  frames(1);
  EXPECT_EQ(state("FrogBoss"), "Idle") << "the stale bite must not be taken on landing";
}

TEST_F(FrogBoss, TheJumpEndsAfterItsSeededTimeOrBitesWhenThePlayerComesNear) {
  const std::uint64_t seed = seedPicking(1);
  gf::Random stream(seed);
  // Discards the intro's pick, the first draw of the seed, so that the next draw matches the
  // boss's jump time.
  stream.range(0, 2);
  const float jumpTime = stream.range(1.5f, 3.0f);
  hover({-30, 0.5f});
  startIn("Jump");

  int framesInJump = 0;
  while (state("FrogBoss") == "Jump" && framesInJump < 500) {
    frames(1);
    ++framesInJump;
  }
  EXPECT_EQ(state("FrogBoss"), "Idle");
  EXPECT_NEAR(framesInJump * kDt, jumpTime + 2 * kDt, kDt + 1e-4f);

  // Back in a jump with the player near, "attack" leads to the bite and is cleared.
  behaviour<idle_behaviour>("FrogBoss").timer = 0;
  stillBoss();
  // Measured from where the boss is now, since the first jump moved it. At 1.2 the player is
  // inside the jump's reach of 2.
  place({at("FrogBoss").x - 1.2f, 0.5f});
  ASSERT_TRUE(until("FrogBoss", "Jump", 5));
  ASSERT_TRUE(until("FrogBoss", "Bite", 3));
  EXPECT_FALSE(anim("FrogBoss").isTriggerSet("attack"));
}

class BossDeath : public Arena, public ::testing::WithParamInterface<const char*> {};

TEST_P(BossDeath, PlaysTheDeathStateOnceAndGoesAfterOnePointSixSeconds) {
  const std::string boss = GetParam();
  hover({-30, 0.5f});
  wake(boss);
  frames(3);
  object(boss).getComponent<enemy>()->TakeDamage(100);

  ASSERT_TRUE(until(boss, "Death", 3));
  double last = -1;
  // The state must last 75 frames and the boss be gone 8 frames later, at 1.66 s, which brackets
  // the 1.6 s.
  for (int i = 0; i < 75; ++i) { // 1.5 s
    ASSERT_NE(engine.findPath(boss), nullptr) << "gone too early, frame " << i;
    const double t = anim(boss).currentStateInfo().time;
    // Entering the state again would set its time back, so a strictly growing time shows a single
    // entry. Starting from −1 lets a first reading of 0 pass.
    EXPECT_GT(t, last) << "the death state is entered once, though its trigger comes every frame";
    last = t;
    frames(1);
  }
  frames(8);
  EXPECT_EQ(engine.findPath(boss), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossDeath, ::testing::Values("FrogBoss", "Skeleton"));

} // namespace
} // namespace bosstest
