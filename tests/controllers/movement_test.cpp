/*
 * Drives a small scene frame by frame with simulated keys and mouse, and checks how the character
 * runs, faces, jumps, finds a bashable object, launches from it and finds the ground. Each test
 * sets positions and input first, then runs frames, then reads the components. Within a frame the
 * physics step comes before the character's reading of input, so what a key asks for reaches the
 * body one frame later. A launch passes through states kept on the character: an object in reach,
 * aiming with time stopped, then bashing until a timer runs out.
 */
#include <string>

#include "tests/controllers/controllers_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace controllertest {
namespace {

constexpr float kDt = 0.02f;
// The rock sits at (2.5, 1), about 1.03 away. The height of 0.5 puts the character's feet on the
// ground.
constexpr gf::Vec2 kNearRock{1.6f, 0.5f};
constexpr gf::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

/// A half turn about y faces the character left.
bool facesLeft(gf::SceneObject& o) { return o.transform().right().x < 0; }

// Running and facing.

using gftest::PrintTo;

struct FacingCase {
  const char* name;
  const char* key; // held, or nullptr
  bool left;
};

class Facing : public MovementLevel, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(Facing, FollowsTheAxisAndFacesLeftWithoutInput) {
  if (GetParam().key) key(GetParam().key, true);
  frames(3);
  EXPECT_EQ(facesLeft(object("Hero")), GetParam().left);
}

// No input and "a" both expect left, so a rightward axis is what turns the character right.
INSTANTIATE_TEST_SUITE_P(Cases, Facing,
                         ::testing::Values(FacingCase{"noInput", nullptr, true},
                                           FacingCase{"right", "d", false},
                                           FacingCase{"left", "a", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class MovementTest : public MovementLevel {};

TEST_F(MovementTest, EachPhysicsStepRunsAtDirTimesTheStepAndKeepsTheFall) {
  // High enough that the character is still falling through the frames below; landing would break
  // the check on the fall.
  place("Hero", {-5, 4});
  frames(1);
  key("d", true);
  for (int i = 0; i < 5; ++i) {
    // Dir is read before the frame because the physics step uses the value left by the previous
    // frame. The same frame then replaces Dir from the axis, so comparing with the new value would
    // be one frame off while the axis still ramps up.
    const float dirBefore = hero().Dir;
    const float fallBefore = heroBody().velocity().y;
    frames(1);
    EXPECT_FLOAT_EQ(heroBody().velocity().x, dirBefore * kDt);
    EXPECT_LT(heroBody().velocity().y, fallBefore) << "gravity goes on";
    EXPECT_FLOAT_EQ(hero().Dir, engine.input().getAxis("Horizontal") * 400);
  }
  EXPECT_GT(hero().Dir, 0);
}

// Jumping: the box cast reaches 0.03 below the feet.

struct JumpCase {
  const char* name;
  // The box cast reaches 0.03, so the gaps of 0.02 and 0.05 lie on either side of that limit.
  float gap; // between the feet and the ground
  bool jumps;
};

class Jumping : public MovementLevel, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jumping, SpaceAddsOneForceOnlyNearTheGround) {
  // Without gravity the gap stays as placed and the jump alone sets the vertical velocity.
  heroBody().setGravityScale(0);
  place("Hero", {-5, 0.5f + GetParam().gap});
  frames(1);
  key("space", true);
  frames(1); // the force is added ...
  frames(1); // ... and acts over the next physics step
  // A force of 600 over one 0.02 s step on mass 1 gives a velocity of 12. A force added twice
  // would give 24 and fail.
  const float expected = GetParam().jumps ? 600 * kDt : 0; // mass 1
  EXPECT_NEAR(heroBody().velocity().y, expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Jumping,
                         ::testing::Values(JumpCase{"standing", 0, true},
                                           JumpCase{"justAbove", 0.02f, true},
                                           JumpCase{"inTheAir", 0.05f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Finding bashable objects.

TEST_F(MovementTest, ABashableObjectInReachIsTintedAndKeptAfterLeaving) {
  gf::SceneObject& rock = object("Rock");
  auto& sprite = *rock.getComponent<gf::SpriteRenderer>();
  frames(1);
  EXPECT_FALSE(hero().NearToBashAbleObj);
  EXPECT_EQ(hero().BashAbleObj.get(), nullptr);

  place("Hero", kNearRock);
  frames(1);
  EXPECT_TRUE(hero().NearToBashAbleObj);
  EXPECT_EQ(hero().BashAbleObj.get(), &rock);
  EXPECT_EQ(sprite.color, kYellow);

  place("Hero", {-5, 0.5f});
  frames(1);
  EXPECT_FALSE(hero().NearToBashAbleObj);
  // The reference outlives the contact, so NearToBashAbleObj, not a non-null BashAbleObj, tells
  // whether an object is in reach.
  EXPECT_EQ(hero().BashAbleObj.get(), &rock);
  EXPECT_EQ(sprite.color, gf::Color::white());
}

TEST_F(MovementTest, TheRightButtonFarFromBashableObjectsDoesNothing) {
  frames(1);
  mouseButton(true, 1);
  frames(1);
  EXPECT_FALSE(hero().IsChosingDir);
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_FALSE(object("Arrow").activeSelf());
}

// Aiming and launching.

class Bash : public MovementLevel {
public:
  /// Stands near the rock and presses the right button.
  void startAiming() {
    // An ASSERT that fails in here returns from this helper only; the calling test carries on.
    place("Hero", kNearRock);
    frames(2);
    ASSERT_TRUE(hero().NearToBashAbleObj);
    mouseButton(true, 1);
    frames(1);
    ASSERT_TRUE(hero().IsChosingDir);
  }
  /// Releases the right button with the pointer over world point `target`.
  void releaseAt(gf::Vec2 target, float dt = kDt) {
    // The pointer is moved before the button goes up, so the single frame that handles the release
    // already sees the new target.
    mouseMove(screenOf(target));
    mouseButton(false, 1);
    frames(1, dt);
  }
};

TEST_F(Bash, AimingFreezesTheSceneAndShowsTheArrowOnTheObject) {
  startAiming();
  gf::SceneObject& rock = object("Rock");
  EXPECT_EQ(engine.time().timeScale(), 0);
  EXPECT_EQ(rock.transform().localScale(), (gf::Vec3{1.4f, 1.4f, 0}));
  EXPECT_TRUE(object("Arrow").activeSelf());
  EXPECT_EQ(object("Arrow").transform().position(), rock.transform().position());

  const gf::Vec3 heroAt = object("Hero").transform().position();
  // At 0.02 s a frame, 20 running frames would carry the rock 1.2 units at this speed. Its
  // unchanged position shows that no physics step ran, and the held key shows the same for the
  // character.
  rockBody().setVelocity({3, 0});
  key("d", true);
  frames(20);
  EXPECT_EQ(object("Hero").transform().position(), heroAt);
  EXPECT_EQ(rock.transform().position(), (gf::Vec3{2.5f, 1, 0}));
  EXPECT_TRUE(hero().IsChosingDir);
}

TEST_F(Bash, ReleaseLaunchesFromTheObjectTowardThePointerAndPushesTheObjectAway) {
  startAiming();
  // The camera sits at (1, 1): a conversion that ignored it would aim elsewhere.
  releaseAt({2.5f + 3, 1 + 4});

  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_FALSE(hero().IsChosingDir);
  EXPECT_TRUE(hero().IsBashing);
  EXPECT_FALSE(object("Arrow").activeSelf());
  EXPECT_EQ(object("Rock").transform().localScale(), (gf::Vec3{1, 1, 0}));
  // The pointer is (3, 4) away from the rock at (2.5, 1). That offset has length 5, so the unit
  // direction is (0.6, 0.8).
  EXPECT_NEAR(hero().BashDir.x, 0.6f, 1e-5f);
  EXPECT_NEAR(hero().BashDir.y, 0.8f, 1e-5f);
  EXPECT_EQ(hero().BashDir.z, 0);
  EXPECT_FALSE(facesLeft(object("Hero")));

  // Placed on the object; no physics step has run since.
  const gf::Vec3 heroAt = object("Hero").transform().position();
  EXPECT_EQ(heroAt.x, 2.5f);
  EXPECT_EQ(heroAt.y, 1.0f);
  // The object is pushed 50 units of impulse the other way (mass 1).
  EXPECT_NEAR(rockBody().velocity().x, -30, 1e-3f);
  EXPECT_NEAR(rockBody().velocity().y, -40, 1e-3f);
}

TEST_F(Bash, TheLaunchVelocityScalesWithEachFrameAndEndsAfterBashTime) {
  startAiming();
  releaseAt({2.5f - 3, 1 + 4}, 0.125f);
  EXPECT_TRUE(facesLeft(object("Hero"))) << "aimed to the left";
  // The release frame began with time stopped, so its delta time and its launch are zero.
  EXPECT_EQ(heroBody().velocity(), (gf::Vec2{0, 0}));
  EXPECT_EQ(hero().BashTime, 0.5f);

  // These frames use up BashTime 0.5 exactly; the frame after them ends the launch.
  for (float dt : {0.125f, 0.125f, 0.0625f, 0.0625f, 0.125f}) {
    frames(1, dt);
    ASSERT_TRUE(hero().IsBashing);
    const gf::Vec2 v = heroBody().velocity();
    // Each frame sets the velocity anew from its own length instead of adding to it: x is -37.5
    // for 0.125 s and -18.75 for 0.0625 s.
    EXPECT_NEAR(v.x, -0.6f * 500 * dt, 1e-3f);
    EXPECT_NEAR(v.y, 0.8f * 500 * dt, 1e-3f);
  }
  // The timer reaches 0 while IsBashing is still true; the check that ends the launch comes a
  // frame later.
  EXPECT_EQ(hero().BashTime, 0);
  const float vx = heroBody().velocity().x;
  frames(1);
  // Ending the launch refills the timer for the next one, clears the vertical velocity and leaves
  // the horizontal one as it was.
  EXPECT_FALSE(hero().IsBashing);
  EXPECT_EQ(hero().BashTime, 0.5f);
  EXPECT_EQ(heroBody().velocity(), (gf::Vec2{vx, 0}));
}

TEST_F(Bash, APointerOnTheCharacterLaunchesNowhereAndLeavesTheObjectAlone) {
  // With no launch direction, gravity would be the one thing moving the character, and the final
  // position check needs it to stay put.
  heroBody().setGravityScale(0);
  startAiming();
  releaseAt({2.5f, 1});
  EXPECT_EQ(hero().BashDir, (gf::Vec3{0, 0, 0}));
  EXPECT_EQ(rockBody().velocity(), (gf::Vec2{0, 0}));

  // A launch of 0.5 s takes about 25 frames of 0.02 s plus one to end it. The cap of 40 keeps a
  // launch that never ends from hanging the test.
  for (int i = 0; i < 40 && hero().IsBashing; ++i)
    frames(1);
  EXPECT_FALSE(hero().IsBashing);
  EXPECT_NEAR(object("Hero").transform().position().x, 2.5f, 1e-5f);
  EXPECT_NEAR(object("Hero").transform().position().y, 1.0f, 1e-5f);
  EXPECT_EQ(rockBody().velocity(), (gf::Vec2{0, 0}));
}

// Ground check.

struct FeetCase {
  const char* name;
  float probeY;
  const char* layer; // what counts as ground
  bool hits;
  // On a miss the marker must keep its starting place (-19, 7, 3). On a hit it goes to the ground
  // at y 0 with z 0, so y and z tell the two outcomes apart while x is the same in both.
  gf::Vec3 feet;
};

class FeetOnGround : public MovementLevel, public ::testing::WithParamInterface<FeetCase> {};

TEST_P(FeetOnGround, TheMarkerDropsToTheGroundBelowWithinReach) {
  // The ray comes down one unit to the right of the probe, at x -19. The ground is at y 0, so
  // probeY is also the distance to it: 99.9 is within reach and 100.5 is beyond.
  object("Probe").transform().setPosition({-20, GetParam().probeY});
  auto& check = *object("FeetFinder").getComponent<GroundCheck>();
  // The mask is replaced before the frame runs, because the check casts during that frame. With
  // "Enemy" the ground below is ignored.
  check.layerMask = gf::LayerMask::of(engine.project().layerIndex(GetParam().layer));
  frames(1);
  EXPECT_EQ(static_cast<bool>(check.Hit2D), GetParam().hits);
  const gf::Vec3 feet = object("Feet").transform().position();
  EXPECT_NEAR(feet.x, GetParam().feet.x, 1e-5f);
  EXPECT_NEAR(feet.y, GetParam().feet.y, 1e-4f);
  EXPECT_EQ(feet.z, GetParam().feet.z);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FeetOnGround,
    ::testing::Values(FeetCase{"groundBelow", 50, "Ground", true, {-19, 0, 0}},
                      FeetCase{"groundAtFullReach", 99.9f, "Ground", true, {-19, 0, 0}},
                      FeetCase{"groundOutOfReach", 100.5f, "Ground", false, {-19, 7, 3}},
                      FeetCase{"otherLayersOnly", 50, "Enemy", false, {-19, 7, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace controllertest
