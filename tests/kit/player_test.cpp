/*
 * Plays the kit player through simulated keys and mouse button, checking running, jumping,
 * clinging to walls and throwing fireballs. Input is set first and takes effect in the frames run
 * afterwards, 0.02 s each unless a test passes its own length. The player has no control for its
 * first 0.2 s, so the fixtures and tests that need it call `settle` before any input. Movement and
 * attack are linked: a throw needs a player that stands still on the ground away from a wall,
 * which is why tests wait for the input axis to ease back to zero. Fireballs come from a pool of
 * two scene objects that are switched on and off.
 */
#include <functional>

#include "game/kit/player/PlayerAttack.hpp"
#include "game/kit/player/PlayerMovement.hpp"
#include "game/kit/player/Projectile.hpp"
#include "tests/kit/kit_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace kittest {
namespace {

class KitPlayer : public KitLevel {
public:
  KitPlayer() : KitLevel("player") {}
  PlayerMovement& movement() { return get<PlayerMovement>("Hero"); }
  PlayerAttack& attack() { return get<PlayerAttack>("Hero"); }
  Projectile& fireball(const char* name) {
    return get<Projectile>(std::string("Fireballs/") + name);
  }
  gf::RigidBody& body() { return get<gf::RigidBody>("Hero"); }
  gf::Vec2 velocity() { return body().velocity(); }
  float facing() { return object("Hero").transform().localScale().x; }
  /// Frames past the 0.2 s without control that follow the player's creation.
  void settle() { frames(15); }
};

TEST_F(KitPlayer, NoControlDuringTheFirstFifthOfASecond) {
  key("d", true);
  key("space", true);
  // Nine frames are 0.18 s, still inside the 0.2 s without control; three more reach 0.24 s, and
  // the keys held all along then take effect.
  frames(9);
  EXPECT_EQ(velocity().x, 0.0f);
  EXPECT_LE(velocity().y, 0.0f) << "no jump";
  frames(3);
  EXPECT_GT(velocity().x, 0.0f);
  EXPECT_GT(velocity().y, 0.0f);
}

using gftest::PrintTo;

struct RunCase {
  const char* key;
  float sign;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << "key " << c.key; }

class Running : public KitPlayer, public ::testing::WithParamInterface<RunCase> {};

TEST_P(Running, TheAxisTimesSpeedAndTheFacing) {
  settle();
  key(GetParam().key, true);
  frames(40); // the axis has eased to full
  EXPECT_FLOAT_EQ(velocity().x, GetParam().sign * 5);
  EXPECT_EQ(facing(), GetParam().sign);
  EXPECT_TRUE(anim("Hero").getBool("run"));
  key(GetParam().key, false);
  // The axis eases back as it eased up, so the speed reaches exactly 0 some frames after the key
  // is let go.
  frames(40);
  EXPECT_EQ(velocity().x, 0.0f);
  EXPECT_EQ(facing(), GetParam().sign) << "the facing stays without input";
  EXPECT_FALSE(anim("Hero").getBool("run"));
}

INSTANTIATE_TEST_SUITE_P(KitPlayer, Running, ::testing::Values(RunCase{"d", 1}, RunCase{"a", -1}),
                         [](const auto& info) { return info.param.sign > 0 ? "Right" : "Left"; });

TEST_F(KitPlayer, HoldingSpaceSetsTheJumpAgainWhileTheGroundTestHolds) {
  // At 2 units per second the player rises about 0.04 in a frame, so the ground test still
  // succeeds on the next one.
  movement().jumpPower = 2; // so low that the next frames still find the ground
  settle();
  key("space", true);
  frames(1);
  EXPECT_EQ(velocity().y, 2.0f);
  frames(1);
  EXPECT_EQ(velocity().y, 2.0f) << "gravity took some, the second jump set it again";
}

TEST_F(KitPlayer, AGroundJumpSetsJumpPowerAndKeepsRunning) {
  settle();
  key("d", true);
  frames(40);
  key("space", true);
  frames(1);
  EXPECT_FLOAT_EQ(velocity().y, 10.0f);
  EXPECT_FLOAT_EQ(velocity().x, 5.0f);
  frames(10);
  EXPECT_FALSE(anim("Hero").getBool("grounded"));
}

class WallCling : public KitPlayer {
public:
  void SetUp() override {
    settle();
    // Needs the control that `settle` waited for; without it the player would not yet take hold of
    // the wall.
    place("Hero", {5.05f, 5}); // in the air, facing the wall on the right
    frames(3);
    // Taken after the cling has begun, so the fall of the first frames is not counted against it.
    clingY = object("Hero").transform().position().y;
  }
  float clingY = 0;
};

TEST_F(WallCling, ThePlayerHangsOnTheWall) {
  frames(20);
  EXPECT_EQ(object("Hero").transform().position().y, clingY);
  EXPECT_EQ(body().gravityScale(), 0.0f);
  EXPECT_FALSE(movement().canAttack());
}

struct WallJumpCase {
  const char* name;
  const char* holding; // nullptr: no horizontal input
  gf::Vec2 velocity;
  float facingAfter;
};

class WallJumps : public WallCling, public ::testing::WithParamInterface<WallJumpCase> {};

TEST_P(WallJumps, PushOffAndLoseControlForAFifthOfASecond) {
  const WallJumpCase& c = GetParam();
  // Five frames move the axis off zero before the jump, which is what picks the second kind of
  // push-off.
  if (c.holding) {
    key(c.holding, true);
    frames(5);
  }
  key("space", true);
  frames(1);
  EXPECT_FLOAT_EQ(velocity().x, c.velocity.x);
  EXPECT_FLOAT_EQ(velocity().y, c.velocity.y);
  EXPECT_EQ(facing(), c.facingAfter);
  EXPECT_EQ(movement().wallJumpCooldown, 0.0f);
  // The jump frame and these eight make 0.18 s, so control is still off; four more make 0.26 s,
  // past the 0.2 s.
  frames(8); // still without control: the velocity is left alone (no gravity while clinging)
  EXPECT_FLOAT_EQ(velocity().x, c.velocity.x);
  EXPECT_FLOAT_EQ(velocity().y, c.velocity.y);
  frames(4);
  EXPECT_EQ(body().gravityScale(), PlayerMovement::kGravityScale) << "control is back";
}

// Without input the player is thrown straight off at 10 and turned around. Holding toward the wall
// gives a hop, 3 away and 6 up, with the facing kept, so the wall can be caught again.
INSTANTIATE_TEST_SUITE_P(KitPlayer, WallJumps,
                         ::testing::Values(WallJumpCase{"NoInput", nullptr, {-10, 0}, -1},
                                           WallJumpCase{"HoldingTowardTheWall", "d", {-3, 6}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class Throwing : public KitPlayer {
public:
  void SetUp() override {
    settle();
    object("Target").setActive(false); // open space ahead
  }
  int thrown() {
    return (object("Fireballs/F1").activeSelf() ? 1 : 0) +
           (object("Fireballs/F2").activeSelf() ? 1 : 0);
  }
};

TEST_F(Throwing, AThrowStartsAtTheFirePointTowardTheFacing) {
  mouseButton(true);
  frames(1);
  ASSERT_TRUE(object("Fireballs/F1").activeSelf());
  EXPECT_FALSE(object("Fireballs/F2").activeSelf());
  EXPECT_EQ(fireball("F1").direction, 1.0f);
  EXPECT_NEAR(x("Fireballs/F1"), 0.7f, 1e-4f) << "at the fire point";
  EXPECT_EQ(anim("Hero").currentStateName(), "attack");
  // A fireball does not fly in the frame that throws it; the next frame takes it 10 * 0.02 = 0.2
  // on, from 0.7 to 0.9.
  frames(1);
  EXPECT_NEAR(x("Fireballs/F1"), 0.7f + 10 * kStep, 1e-4f) << "flying at 10 units per second";
}

TEST_F(Throwing, AThrowNeedsMoreThanTheCooldown) {
  // A power of two adds up without rounding, so the timer can be compared with `==`.
  const float dt = 1.0f / 32;
  attack().attackCooldown = 2 * dt;
  mouseButton(true);
  std::vector<int> throwFrames;
  for (int f = 0; f < 8; ++f) {
    frames(1, dt);
    // A throw zeroes the timer and the same frame adds `dt`, so a reading of exactly `dt` marks a
    // throw. It then reads 2 dt and 3 dt after the next two frames; 2 dt is not more than the
    // cooldown but 3 dt is, so frame 3 throws again.
    if (attack().cooldownTimer == dt) throwFrames.push_back(f);
  }
  EXPECT_EQ(throwFrames, (std::vector<int>{0, 3, 6}));
}

TEST_F(Throwing, WithEveryFireballInFlightTheFirstIsThrownAgain) {
  attack().attackCooldown = 0.05f; // a throw every third frame
  mouseButton(true);
  // Throws fall on the first and fourth of these frames. The seventh finds both fireballs in
  // flight, F1 having flown five frames from 0.7 to about 1.7.
  frames(6);
  EXPECT_EQ(thrown(), 2);
  const float far = x("Fireballs/F1");
  frames(1);
  EXPECT_EQ(attack().cooldownTimer, kStep) << "a third throw";
  EXPECT_LT(x("Fireballs/F1"), far) << "taken back to the fire point";
  EXPECT_LE(x("Fireballs/F1"), 0.7f + 10 * kStep + 1e-4f);
}

TEST_F(Throwing, ThrownLeftTheSpriteTurnsLeft) {
  key("a", true);
  frames(2);
  key("a", false);
  frames(30); // the axis back at exactly 0
  mouseButton(true);
  frames(1);
  EXPECT_EQ(fireball("F1").direction, -1.0f);
  EXPECT_EQ(object("Fireballs/F1").transform().localScale().x, -1.0f);
  EXPECT_LT(x("Fireballs/F1"), -0.7f);
}

TEST_F(Throwing, AFireballFliesFiveSecondsAtMost) {
  mouseButton(true);
  frames(1);
  mouseButton(false);
  // After the throw frame, 248 frames are 4.96 s of flight; the three below make it 5.02 s.
  frames(248);
  EXPECT_TRUE(object("Fireballs/F1").activeSelf());
  frames(3);
  EXPECT_FALSE(object("Fireballs/F1").activeSelf());
}

struct BlockedCase {
  const char* name;
  // Brings the player into the state that must block the throw; it runs after `SetUp`, with the
  // player settled and the target out of the way.
  std::function<void(KitPlayer&)> setup;
};

class BlockedThrows : public Throwing, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedThrows, NoThrowUnlessStandingStillOnTheGroundAwayFromAWall) {
  GetParam().setup(*this);
  mouseButton(true);
  frames(1);
  EXPECT_EQ(thrown(), 0);
}

INSTANTIATE_TEST_SUITE_P(KitPlayer, BlockedThrows,
                         ::testing::Values(BlockedCase{"Running",
                                                       [](KitPlayer& t) {
                                                         t.key("d", true);
                                                         t.frames(1);
                                                       }},
                                           BlockedCase{"InTheAir",
                                                       [](KitPlayer& t) {
                                                         t.place("Hero", {0, 3});
                                                         t.frames(1);
                                                       }},
                                           BlockedCase{"FacingAWall",
                                                       [](KitPlayer& t) {
                                                         t.key("a", true);
                                                         t.frames(1);
                                                         t.key("a", false);
                                                         // Lets the axis come to rest, so that the wall is
                                                         // what blocks the throw and not leftover input.
                                                         t.frames(30);
                                                         t.place("Hero", {-3.05f, 0.5f});
                                                         t.frames(1);
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

class Hitting : public KitPlayer {
public:
  void SetUp() override { settle(); }
};

TEST_F(Hitting, AFireballDealsExactlyOneToAnEnemyAndGoesBackAfterItsExplosion) {
  mouseButton(true);
  frames(1);
  // Released after one frame, so that no second fireball can add to the damage counted below.
  mouseButton(false);
  frames(20);
  EXPECT_EQ(health("Target").currentHealth, 2.0f);
  EXPECT_TRUE(fireball("F1").hit);
  EXPECT_FALSE(get<gf::BoxCollider>("Fireballs/F1").enabled());
  const float stopped = x("Fireballs/F1");
  frames(5);
  EXPECT_EQ(x("Fireballs/F1"), stopped) << "an exploding fireball stays put";
  // By now the fireball has been through its whole explosion, and the second look at the health
  // shows that it did not hurt the target again.
  frames(20); // the explosion clip ends with Deactivate
  EXPECT_FALSE(object("Fireballs/F1").activeSelf());
  EXPECT_EQ(health("Target").currentHealth, 2.0f);
}

TEST_F(Hitting, AFireballThatHitsAWallExplodesWithoutDamage) {
  key("a", true);
  frames(1);
  key("a", false);
  // The player must stand still to throw, but it keeps facing left, toward the block.
  frames(30);
  place("Hero", {-2.5f, 0.5f}); // the block ahead, just beyond the fire point
  frames(1);
  mouseButton(true);
  frames(1);
  mouseButton(false);
  frames(10);
  EXPECT_TRUE(fireball("F1").hit);
  EXPECT_EQ(health("Target").currentHealth, 3.0f);
}

} // namespace
} // namespace kittest
