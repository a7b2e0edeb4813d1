/*
 * Checks the shots fired at the character: their launch, what they hit, and how they end. Each
 * test puts a copy of a named shot into the fixture's scene, advances a counted number of 0.02 s
 * frames, and then reads positions, health, "Hit" log lines and the "Spark" effects left behind.
 * Shots are held through gf::Ref wherever they may end during the test, so that ended() can still
 * be asked afterwards. The frame counts are tied to the shots' speeds and to their lifetime of one
 * second, so changing either shifts the expected values.
 */
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/shots/followingBullet.hpp"
#include "game/shots/lasershot.hpp"
#include "game/shots/ray.hpp"
#include "tests/shooters/shooters_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace shooterstest {
namespace {

constexpr float kNear = 1e-3f;

struct LaunchCase {
  const char* shot;
  gf::Vec2 from; // from the character
  gf::Vec2 velocity;
  // Kept apart from the velocity because the two can differ: a LaserShot from (-5, 2) flies level
  // but is turned toward the character.
  gf::Vec2 right; // where the shot's x axis points after the launch
};
void PrintTo(const LaunchCase& c, std::ostream* os) {
  *os << c.shot << " from " << gftest::Point{c.from};
}

class Launch : public Range, public ::testing::WithParamInterface<LaunchCase> {};

// unit(5, -2) = (0.928477, -0.371391).
TEST_P(Launch, SetsTheVelocityAndTurnsTheXAxisAtTheCharacter) {
  const LaunchCase c = GetParam();
  gf::SceneObject& shot = spawn(c.shot, at(object("Player1")) + c.from);
  frames(1);

  const gf::Vec2 v = shot.getComponent<gf::RigidBody>()->velocity();
  EXPECT_NEAR(v.x, c.velocity.x, kNear);
  EXPECT_NEAR(v.y, c.velocity.y, kNear);
  const gf::Vec3 right = shot.transform().right();
  EXPECT_NEAR(right.x, c.right.x, kNear);
  EXPECT_NEAR(right.y, c.right.y, kNear);
}

// From (-5, 2) the way to the character is (5, -2), of length 5.385. FollowingBullet multiplies
// the unit vector by 5, giving (4.642, -1.857), and FloatShot by 3, giving (2.785, -1.114).
// LaserShot takes just the side, 4 to the left or right, and 0 when the x values are equal.
INSTANTIATE_TEST_SUITE_P(
    Shots, Launch,
    ::testing::Values(
        // Level flight toward the character's side; none straight above it.
        LaunchCase{"LaserShot", {5, 0}, {-4, 0}, {-1, 0}},
        LaunchCase{"LaserShot", {-5, 2}, {4, 0}, {0.928477f, -0.371391f}},
        LaunchCase{"LaserShot", {0, 2.5f}, {0, 0}, {0, -1}},
        // Straight at the character.
        LaunchCase{"FollowingBullet", {5, 0}, {-5, 0}, {-1, 0}},
        LaunchCase{"FollowingBullet", {-5, 2}, {4.642383f, -1.856953f}, {0.928477f, -0.371391f}},
        LaunchCase{"FollowingBullet", {0, 2.5f}, {0, -5}, {0, -1}},
        LaunchCase{"FloatShot", {-5, 2}, {2.785430f, -1.114172f}, {0.928477f, -0.371391f}},
        LaunchCase{"FloatShot", {0, 2.5f}, {0, -3}, {0, -1}},
        // Toward +x whatever the character's side, unturned.
        LaunchCase{"Ray", {5, 2.5f}, {2, 0}, {1, 0}}),
    [](const auto& info) { return std::string(info.param.shot) + std::to_string(info.index); });

struct HitCase {
  const char* shot;
  // A position in the scene, unlike LaunchCase::from, which is relative to the character.
  gf::Vec2 from;
};
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.shot << " from " << gftest::Point{c.from};
}

class HitsTheCharacter : public Range, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitsTheCharacter, OnceThenEndsWithItsEffect) {
  const HitCase c = GetParam();
  gf::Ref<gf::SceneObject> shot = spawn(c.shot, c.from);
  gf::Vec2 last;
  // The position is saved before each frame, since a shot that has ended can't be asked for it.
  // Forty frames are 0.8 s, less than the one second lifetime, so a shot that ends in this loop
  // didn't simply expire.
  for (int i = 0; i < 40 && !ended(shot); ++i) {
    last = at(*shot);
    frames(1);
  }
  ASSERT_TRUE(ended(shot));
  EXPECT_EQ(lines("Hit"), 1);
  EXPECT_EQ(hero().currentHealth, 3.0f);
  ASSERT_EQ(count("Spark"), 1);
  EXPECT_LT(gf::Vec2::distance(at(only("Spark")), last), 0.25f) << "where the shot ended";
}

INSTANTIATE_TEST_SUITE_P(Shots, HitsTheCharacter,
                         ::testing::Values(HitCase{"LaserShot", {1.5f, 0.5f}},
                                           HitCase{"LaserShot", {-1.5f, 0.5f}},
                                           HitCase{"FollowingBullet", {3, 3}}),
                         [](const auto& info) {
                           return std::string(info.param.shot) + std::to_string(info.index);
                         });

class EnemyShot : public Range {};

TEST_F(EnemyShot, AShotFlyingLeftStillTestsTowardPlusXAndAWallBehindItEndsIt) {
  // Both fly left, toward the character; the wall's left face is at x 19.75.
  for (const char* name : {"LaserShot", "FollowingBullet"}) {
    // After one frame the LaserShot is near x 19.62, moving away from the wall. Ending there shows
    // that its test ray points to world +x, whatever its flight or turn.
    gf::Ref<gf::SceneObject> shot = spawn(name, {19.7f, 5});
    frames(1);
    EXPECT_TRUE(ended(shot)) << name;
  }
  EXPECT_EQ(count("Spark"), 2);
  EXPECT_EQ(hero().currentHealth, 4.0f);
  EXPECT_EQ(lines("Hit"), 0);
}

TEST_F(EnemyShot, ALaserShotFromTheCharactersXStaysInPlaceUntilItsLifetimeEnds) {
  const gf::Vec2 above = {object("Player1").transform().position().x, 3};
  gf::Ref<gf::SceneObject> shot = spawn("LaserShot", above);
  // 45 frames are 0.9 s, just short of the lifetime, and the ten that follow bring it to 1.1 s.
  frames(45);
  ASSERT_FALSE(ended(shot));
  EXPECT_EQ(at(*shot), above);
  frames(10); // 1 s has passed
  EXPECT_TRUE(ended(shot));
  ASSERT_EQ(count("Spark"), 1);
  EXPECT_EQ(at(only("Spark")), above);
}

TEST_F(EnemyShot, WhileTheCharacterBashesALaserShotPassesAndEndsOnTheFirstFrameAfter) {
  hero().IsBashing = true;
  gf::Ref<gf::SceneObject> shot = spawn("LaserShot", {1.5f, 0.5f});
  // At 4 units/s the shot covers 0.08 per frame, so 15 frames take it from x 1.5 to about 0.3.
  frames(15); // now inside the character's box
  ASSERT_FALSE(ended(shot));
  EXPECT_LT(at(*shot).x, 0.35f);
  EXPECT_EQ(hero().currentHealth, 4.0f);

  hero().IsBashing = false;
  frames(1);
  EXPECT_TRUE(ended(shot));
  EXPECT_EQ(hero().currentHealth, 3.0f);
}

// Between the character's death and the reload, turrets go on firing at nobody.
TEST_F(EnemyShot, ALaserShotFiredAfterTheCharacterHasGoneEndsWithoutAnError) {
  gf::SceneObject& character = object("Player1");
  character.scene().destroy(character);
  frames(1);
  // Hides the fixture's log of the same name, so the loop below looks at lines from this point on.
  gf::LogCapture log;
  gf::Ref<gf::SceneObject> shot = spawn("LaserShot", {1.5f, 0.5f});
  frames(3);
  EXPECT_TRUE(ended(shot));
  for (const gf::LogCapture::Line& line : log.lines())
    EXPECT_NE(line.level, gf::LogLevel::Error) << line.text;
}

TEST_F(EnemyShot, AHitAndTheScheduledEndInOneFrameLeaveOneEffect) {
  gf::SceneObject& shot = spawn("LaserShot", {19.7f, 5});
  shot.getComponent<lasershot>()->lifeTime = 0; // due in the frame of the hit
  // The wall ends the shot in the first frame, when its lifetime is also up. The second frame
  // gives a duplicate effect time to appear.
  frames(2);
  EXPECT_EQ(count("Spark"), 1);
}

// Homing moves the position directly and is added to the body's velocity: with the velocity set to
// zero the bullet still covers 5 * 0.02 = 0.1 per frame. When less than that remains it must stop
// on the character instead of overshooting. The last step starts about 0.064 away to check this,
// and its z of 2 has to become 0.
TEST_F(EnemyShot, AFollowingBulletHomesByAtMostItsSpeedPerFrameOnTopOfItsLaunch) {
  gf::Ref<gf::SceneObject> shot = spawn("FollowingBullet", {-5, 5});
  shot->getComponent<followingBullet>()->whatIsSolid = {}; // nothing ends it
  const float before = gf::Vec2::distance(at(*shot), at(object("Player1")));
  frames(1);
  // Launch velocity and homing, both 5 units/s toward the character, for 0.02 s each.
  EXPECT_NEAR(before - gf::Vec2::distance(at(*shot), at(object("Player1"))), 0.2f, kNear);

  // Without the launch velocity the homing alone follows the character where it is now.
  shot->getComponent<gf::RigidBody>()->setVelocity({0, 0});
  place({3, 0.5f});
  const gf::Vec2 from = at(*shot);
  frames(1);
  const gf::Vec2 moved = at(*shot) - from;
  const gf::Vec2 toward = (at(object("Player1")) - from).normalized();
  EXPECT_NEAR(moved.length(), 0.1f, kNear);
  EXPECT_NEAR(gf::Vec2::dot(moved.normalized(), toward), 1.0f, 1e-5f);

  // Nearer than one step: it lands on the character's x and y, with z 0.
  shot->transform().setPosition({at(object("Player1")) + gf::Vec2{0.04f, 0.05f}, 2});
  frames(1);
  EXPECT_NEAR(gf::Vec2::distance(at(*shot), at(object("Player1"))), 0, kNear);
  EXPECT_EQ(shot->transform().position().z, 0.0f);
}

struct RayCase {
  float attackCooldown;
  float health; // after three frames on the character
};
void PrintTo(const RayCase& c, std::ostream* os) { *os << "cooldown " << c.attackCooldown << " s"; }

class RayOnTheCharacter : public Range, public ::testing::WithParamInterface<RayCase> {};

// A "Hit" line is logged on each of the three frames even when no health is lost. With a cooldown
// of 1.5 s only the first hit costs a point, 4 to 3. With 0 all three do, 4 to 1.
TEST_P(RayOnTheCharacter, HurtsEveryFrameAndOnlyTheCooldownLimitsIt) {
  hero().attackCooldown = GetParam().attackCooldown;
  gf::Ref<gf::SceneObject> beam = spawn("Ray", {0, 0.5f});
  // Keeps the beam from flying off, so it overlaps the character in all three frames.
  beam->getComponent<ray>()->force = 0;
  frames(3);
  EXPECT_EQ(lines("Hit"), 3);
  EXPECT_EQ(hero().currentHealth, GetParam().health);
  EXPECT_FALSE(ended(beam)) << "a beam goes on after hits";
}

INSTANTIATE_TEST_SUITE_P(Cooldown, RayOnTheCharacter,
                         ::testing::Values(RayCase{1.5f, 3}, RayCase{0, 1}));

TEST_F(EnemyShot, ARayGoesThroughAWallAndLeavesNoEffectWhenItsLifetimeEnds) {
  gf::Ref<gf::SceneObject> beam = spawn("Ray", {19.4f, 5});
  // At 2 units/s the ray covers 1.8 in these 0.9 s, from x 19.4 to about 21.2.
  frames(45);
  EXPECT_FALSE(ended(beam));
  EXPECT_GT(at(*beam).x, 20.25f) << "through the wall by now";
  frames(10);
  EXPECT_TRUE(ended(beam));
  EXPECT_EQ(count("Spark"), 0);
  EXPECT_EQ(lines("Hit"), 0);
}

class Lifetime : public Range, public ::testing::WithParamInterface<const char*> {};

// Starts far from everything the shots could meet. 49 frames are 0.98 s and 51 are 1.02 s, which
// brackets the lifetime without depending on how the sum of frame times rounds.
TEST_P(Lifetime, AShotThatMeetsNothingEndsAfterOneSecond) {
  gf::Ref<gf::SceneObject> shot = spawn(GetParam(), {-60, 30});
  frames(49);
  EXPECT_FALSE(ended(shot));
  frames(2);
  EXPECT_TRUE(ended(shot));
  EXPECT_EQ(count("Spark"), std::string(GetParam()) == "Ray" ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Shots, Lifetime,
                         ::testing::Values("LaserShot", "FollowingBullet", "Ray", "Bolt",
                                           "FloatShot"));

} // namespace
} // namespace shooterstest
