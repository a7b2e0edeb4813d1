/*
 * Drives the character's bash through its phases: an object in reach is tinted, a deflected
 * joystick there freezes time for aiming, and letting go launches the character along the arrow
 * and flings the object the other way. Tests place the character, step frames and read the
 * resulting fields, velocities and scales. The joystick is pushed by direct drag events or by
 * touches sent through the input layer. A frame has to run after a placement or an input before
 * its effect can be read.
 */
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/trail_emitter.hpp"
#include "tests/abilities/abilities_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace abilitiestest {
namespace {

// The tint expected on an object in reach. It is compared exactly, so these have to be the very
// floats the game sets.
constexpr gf::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

class Bash : public Level {
public:
  void SetUp() override { frames(1); }

  gf::SceneObject& lantern() { return object("Lantern"); }
  gf::Color colour(const std::string& path) {
    return object(path).getComponent<gf::SpriteRenderer>()->color;
  }
  gf::TrailEmitter& trail() { return *object("Player1/Trail").getComponent<gf::TrailEmitter>(); }
  // Sets the launch direction by hand, 0 being right and 90 up. The joystick does not turn the
  // arrow in this level: an angle set here survives further frames of dragging.
  void aimArrow(float degrees) { object("Arrow").transform().setEulerAngles({0, 0, degrees}); }
  /// In reach of the lantern, joystick pushed: time stands still.
  void aimAtLantern(float arrowDegrees) {
    // The frame after placing lets the character notice the lantern while the joystick still
    // rests, so it is the drag that starts the freeze.
    place(kNearLantern);
    frames(1);
    // Straight up at full deflection, 100 / 100 = 1, which passes the 0.6 dead zone. The
    // horizontal axis stays 0, so the character is not steered out of place.
    drag({0, 100});
    frames(1);
    // A failure here returns from the helper alone, before the arrow is turned; the calling test
    // still goes on.
    ASSERT_EQ(timeScale(), 0.0f);
    aimArrow(arrowDegrees);
  }
};

using gftest::PrintTo;

// One combination of the three conditions for the freeze, and whether time is then expected to
// stop.
struct FreezeCase {
  const char* name;
  bool gotBash;
  bool inReach;
  bool deflected;
  bool freezes;
};

class Freeze : public Bash, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(Freeze, OnlyADeflectedJoystickInReachStopsTime) {
  const FreezeCase& c = GetParam();
  hero().gotBash = c.gotBash;
  // (9, 0.5) is about 1.41 from the lantern at (10, 1.5), within the radius of 2; (4, 0.5) is
  // about 6.1 away.
  place(c.inReach ? kNearLantern : gf::Vec2{4, 0.5f});
  frames(1);
  if (c.deflected) drag({100, 0});
  frames(1);

  EXPECT_EQ(hero().NearToBashAbleObj, c.gotBash && c.inReach);
  EXPECT_EQ(colour("Lantern"), c.gotBash && c.inReach ? kYellow : gf::Color::white());
  EXPECT_EQ(timeScale(), c.freezes ? 0.0f : 1.0f);
  EXPECT_EQ(hero().IsChosingDir, c.freezes);
  EXPECT_EQ(object("Arrow").activeSelf(), c.freezes);
  if (c.freezes) {
    EXPECT_EQ(lantern().transform().localScale(), gf::Vec3(0.4f, 0.4f, 0));
    EXPECT_EQ(object("Arrow").transform().position(), lantern().transform().position());
  } else {
    // A z of 1 shows that the scale was never written: aiming sets z to 0, and a launch shrinks x
    // and y back to 0.3 but leaves z at 0.
    EXPECT_EQ(lantern().transform().localScale(), gf::Vec3(0.3f, 0.3f, 1));
  }
}

// The first row meets all three conditions; each of the others drops exactly one of them, and time
// keeps running.
INSTANTIATE_TEST_SUITE_P(Cases, Freeze,
                         ::testing::Values(FreezeCase{"inReachDeflected", true, true, true, true},
                                           FreezeCase{"inReachAtRest", true, true, false, false},
                                           FreezeCase{"outOfReach", true, false, true, false},
                                           FreezeCase{"withoutTheBash", false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bash, WalkingIntoReachWithTheJoystickHeldFreezesTimeAtOnce) {
  place({6, 0.5f});
  frames(1);
  drag({100, 0}); // held from here on; it also walks the character right
  // The cap ends the loop if the lantern is never reached, which the assertion after it reports.
  // Time is checked before each step, so the frame that brings the lantern into reach is judged
  // below.
  for (int i = 0; i < 200 && !hero().NearToBashAbleObj; ++i) {
    ASSERT_EQ(timeScale(), 1.0f);
    frames(1);
  }
  ASSERT_TRUE(hero().NearToBashAbleObj);
  EXPECT_EQ(timeScale(), 0.0f) << "in the frame it came into reach";
  EXPECT_TRUE(hero().IsChosingDir);

  const float x = object("Player1").transform().position().x;
  frames(10);
  // Exact equality is meant here: with time at 0 no physics step may move the character, although
  // the joystick is still held to the right.
  EXPECT_EQ(object("Player1").transform().position().x, x) << "no physics while aiming";
  EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(Bash, ATouchAimsWhileTimeStandsStillAndItsReleaseLaunches) {
  place(kNearLantern);
  frames(1);
  finger("down", {0, 0});
  frames(1);
  finger("move", {0, 100});
  frames(1);
  ASSERT_EQ(timeScale(), 0.0f);
  aimArrow(30);
  // The knob already sits 30 units up, so the finger is 80 from it: 0.8, still past the 0.6 dead
  // zone, and the aim is kept.
  finger("move", {0, 110}); // pointer events go on while time is frozen
  frames(3);
  ASSERT_TRUE(hero().IsChosingDir);
  finger("up", {0, 110});
  frames(1);

  // The expected direction comes from the arrow's 30 degrees, about (0.866, 0.5), although the
  // finger pointed straight up.
  const gf::Vec2 dir{std::cos(30 * gf::kDegToRad), std::sin(30 * gf::kDegToRad)};
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(hero().IsChosingDir);
  EXPECT_TRUE(hero().IsBashing);
  EXPECT_NEAR(hero().BashDir.x, dir.x, 1e-5f);
  EXPECT_NEAR(hero().BashDir.y, dir.y, 1e-5f);
  EXPECT_EQ(hero().BashDir.z, 0.0f);
  // The launch starts from the lantern itself: the character is moved onto it.
  EXPECT_EQ(object("Player1").transform().position(), lantern().transform().position());
  // The launch phase of the same frame sets the velocity per physics step.
  EXPECT_NEAR(body().velocity().x, dir.x * 300 * 0.02f, 1e-4f);
  // The launch speed is 300 * 0.02 = 6, of which the vertical part is 0.5 * 6 = 3.
  EXPECT_NEAR(body().velocity().y, dir.y * 300 * 0.02f, 1e-4f);
  // The release frame already used up one step of the launch: 0.1 - 0.02 = 0.08.
  EXPECT_NEAR(hero().BashTime, 0.08f, 1e-6f);

  // The object is flung the other way, turned along its flight and shrunk back.
  const gf::Vec2 flung = lantern().getComponent<gf::RigidBody>()->velocity();
  EXPECT_NEAR(flung.x, dir.x * -13, 1e-4f);
  EXPECT_NEAR(flung.y, dir.y * -13, 1e-4f);
  // Opposite to the launch: 30 + 180 = 210 degrees.
  EXPECT_NEAR(lantern().transform().eulerAngles().z, 210, 1e-3f);
  EXPECT_EQ(lantern().transform().localScale(), gf::Vec3(0.3f, 0.3f, 0));

  EXPECT_FALSE(object("Arrow").activeSelf());
  EXPECT_EQ(hero().numberOfJumps, 1);
  EXPECT_TRUE(sound("Player1/BashSound").isPlaying());
}

TEST_F(Bash, LettingGoWithoutHavingAimedLaunchesNothing) {
  place(kNearLantern);
  frames(1);
  // The knob was never dragged, so this publishes zero over zero. Being in reach must not count as
  // an aim by itself.
  release();
  frames(1);
  EXPECT_TRUE(hero().NearToBashAbleObj);
  EXPECT_FALSE(hero().IsBashing);
  EXPECT_EQ(hero().numberOfJumps, 0);
  EXPECT_EQ(object("Player1").transform().position().x, kNearLantern.x);
}

// A frame length in seconds, and whether the character has its trail. Neither may change how many
// frames the launch lasts.
struct LaunchCase {
  const char* name;
  float dt;
  bool trail;
};

class Launch : public Bash, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(Launch, LastsBashTimeOverThePhysicsStepInFramesThenSlowsOnce) {
  const LaunchCase& c = GetParam();
  if (!c.trail) hero().tr = nullptr;
  aimAtLantern(90);
  release();

  // 0.1 s of launch at 0.02 s a frame: five frames, whatever the frame rate.
  int launchFrames = 0;
  // The frame that ends the launch breaks out before it is counted. The cap of 20 keeps a launch
  // that never ends from hanging the test.
  for (int i = 0; i < 20; ++i) {
    frames(1, c.dt);
    if (!hero().IsBashing) break;
    ++launchFrames;
    EXPECT_NEAR(body().velocity().y, 300 * 0.02f, 1e-4f);
    EXPECT_NEAR(body().velocity().x, 0, 1e-4f);
    if (i == 0 && c.trail) {
      EXPECT_TRUE(trail().emitting);
    }
    // i == 4 is the fifth launch frame, so the sixth ends the launch with time frozen. A physics
    // step there could change the velocity before the slowed value is read below.
    if (i == 4) engine.time().setTimeScale(0); // no physics in the frame that ends it
  }
  EXPECT_EQ(launchFrames, 5);
  EXPECT_FALSE(hero().IsBashing);
  EXPECT_EQ(hero().BashTime, 0.1f) << "restored";
  // 0.9 * 6 = 5.4. The same value one frame later shows that the factor was not applied again,
  // which would give 4.86.
  EXPECT_NEAR(body().velocity().y, 0.9f * 300 * 0.02f, 1e-4f);
  frames(1, c.dt);
  EXPECT_NEAR(body().velocity().y, 0.9f * 300 * 0.02f, 1e-4f) << "slowed once only";

  engine.time().setTimeScale(1);
  // Time runs again so that the trail can switch off, which is not expected of the frozen frames
  // above.
  frames(20, c.dt);
  if (c.trail) {
    EXPECT_FALSE(trail().emitting);
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, Launch,
                         ::testing::Values(LaunchCase{"oneStepAFrame", 0.02f, true},
                                           LaunchCase{"sixtyFps", 1.0f / 60, true},
                                           LaunchCase{"thirtyFps", 1.0f / 30, true},
                                           LaunchCase{"withoutTrail", 0.02f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bash, AfterALaunchOneAirJumpIsLeft) {
  aimAtLantern(90);
  release();
  // Five launch frames and the one that ends the launch.
  frames(6);
  ASSERT_FALSE(hero().IsBashing);
  ASSERT_FALSE(hero().IsGrounded());
  EXPECT_EQ(hero().numberOfJumps, 1);
  hero().Jump();
  EXPECT_NEAR(body().velocity().y, hero().jumpForce * 0.85f, 1e-4f);
  // A known falling speed makes a refused jump visible: a jump that was taken would replace the
  // -1.
  body().setVelocity({0, -1});
  hero().Jump();
  EXPECT_EQ(body().velocity().y, -1.0f) << "no third jump without canJumpTrice";
}

// Who touches the guard, and the tag the lantern is expected to carry afterwards.
struct ToucherCase {
  const char* name;
  bool player; // the character touches the guard, else an untagged body does
  const char* tagAfter;
};

class Guard : public Bash, public ::testing::WithParamInterface<ToucherCase> {};

TEST_P(Guard, TheCharacterTouchingTheGuardMakesItsParentUnbashable) {
  place(kNearLantern);
  frames(1);
  ASSERT_TRUE(hero().NearToBashAbleObj);

  // Both overlap the guard's trigger (radius 0.6) but not the lantern itself (radius 0.3).
  if (GetParam().player)
    place({9.6f, 0.5f});
  else
    object("Rock").getComponent<gf::RigidBody>()->setPosition({10.45f, 1.5f});
  frames(2);

  EXPECT_EQ(lantern().tag(), std::string(GetParam().tagAfter));
  const bool unbashable = GetParam().player;
  // At (9.6, 0.5) the character is only about 1.08 from the lantern, so reach is lost through the
  // changed tag and not through distance.
  EXPECT_EQ(hero().NearToBashAbleObj, !unbashable);
  EXPECT_EQ(colour("Lantern"), unbashable ? gf::Color::white() : kYellow);
}

INSTANTIATE_TEST_SUITE_P(Touchers, Guard,
                         ::testing::Values(ToucherCase{"character", true, "Untagged"},
                                           ToucherCase{"otherBody", false, "BashAble"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reference that is absent: the first two are cleared on the character, while the sprite is
// missing from the "Ghost" object itself.
enum class Missing { Joystick, Arrow, Sprite };

struct MissingCase {
  const char* name;
  Missing missing;
  gf::Vec2 at;
  float timeScale;  // after pushing the joystick in reach
  bool aimScaleSet; // the object shows the aiming scale
};

class MissingPiece : public Bash, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPiece, StopsTheBashWhereItIsUsedAndTheFrameGoesOn) {
  const MissingCase& c = GetParam();
  if (c.missing == Missing::Joystick) hero().joystick = nullptr;
  if (c.missing == Missing::Arrow) hero().Arrow = nullptr;
  // Capturing starts before the character is placed, because a missing sprite can be met as soon
  // as the object comes into reach and is tinted.
  gf::LogCapture log;
  place(c.at);
  frames(1);
  drag({100, 0});
  // Cleared by hand so that the next frame has to set it again; a value left over from an earlier
  // frame would prove nothing.
  hero().wasGrounded = false;
  frames(1);

  EXPECT_TRUE(hero().NearToBashAbleObj);
  EXPECT_EQ(timeScale(), c.timeScale);
  EXPECT_FALSE(hero().IsChosingDir);
  const gf::Vec3 scale =
      engine.findPath(c.missing == Missing::Sprite ? "Ghost" : "Lantern")->transform().localScale();
  EXPECT_EQ(scale == gf::Vec3(0.4f, 0.4f, 0), c.aimScaleSet);
  EXPECT_TRUE(log.contains("missing reference"));
  EXPECT_TRUE(hero().wasGrounded) << "the rest of the character's frame ran";
}

// The results show how far the step got. Without the arrow, time is already stopped and the object
// enlarged, but `IsChosingDir` is not yet set. Without the joystick or the sprite it stops before
// either happens.
INSTANTIATE_TEST_SUITE_P(
    Pieces, MissingPiece,
    ::testing::Values(MissingCase{"joystick", Missing::Joystick, Level::kNearLantern, 1, false},
                      MissingCase{"arrow", Missing::Arrow, Level::kNearLantern, 0, true},
                      MissingCase{"objectSprite", Missing::Sprite, Level::kNearGhost, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bash, AnObjectWithoutABodyStopsTheLaunchStepUntilTheNextFrame) {
  place(kNearCrate);
  frames(1);
  drag({100, 0});
  frames(1);
  ASSERT_TRUE(hero().IsChosingDir);
  aimArrow(0);
  release();
  frames(1);

  // Setting `IsBashing` and moving onto the crate come before its body is needed. Hiding the
  // arrow, counting the jump and the launch phase come after, so they are missing from this frame.
  EXPECT_TRUE(hero().IsBashing);
  EXPECT_EQ(object("Player1").transform().position(), object("Crate").transform().position());
  EXPECT_TRUE(object("Arrow").activeSelf()) << "stopped before hiding the arrow";
  EXPECT_EQ(hero().numberOfJumps, 0);
  EXPECT_EQ(hero().BashTime, 0.1f) << "this frame's launch phase did not run";
  frames(1);
  EXPECT_NEAR(hero().BashTime, 0.08f, 1e-6f) << "it runs the next frame";
}

TEST_F(Bash, ADestroyedObjectIsNotRecoloured) {
  place(kNearLantern);
  frames(1);
  ASSERT_EQ(hero().BashAbleObj, &lantern());
  // The lantern goes away while it is tinted. Leaving reach normally gives an object its white
  // back, and that step has to skip a destroyed one without logging a missing reference.
  engine.scenes().activeScene().destroy(lantern());
  gf::LogCapture log;
  frames(2);
  EXPECT_FALSE(hero().NearToBashAbleObj);
  EXPECT_EQ(hero().BashAbleObj, nullptr);
  EXPECT_FALSE(log.contains("missing reference"));
}

} // namespace
} // namespace abilitiestest
