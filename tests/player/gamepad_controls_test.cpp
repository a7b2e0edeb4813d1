/*
 * Drives shipped levels through simulated gamepad events and checks walking, aiming, jumping,
 * abilities, pausing, dialogue and rumble. Helpers push events into the engine's input, the frames
 * run afterwards let the game react, and the tests then read the character, the joystick knob or
 * the recorded rumble calls. Pad and touch share the knob's joystickPosition as the aim, so
 * several tests check who may write it. A pad has to be plugged in before its sticks and buttons
 * are used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/input.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/text.hpp"
#include "game/enemies/enemy.hpp"
#include "game/player/GamepadControls.hpp"
#include "game/player/dashMove.hpp"
#include "game/player/meleeAttack.hpp"
#include "game/player/player.hpp"
#include "game/touch/mobileJoystickNew.hpp"
#include "tests/support/case_name.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using gf::InputEvent;

/// A shipped level with a pad: every level places GamepadControls on the character.
class Pad : public gftest::Game {
public:
  // The fixtures for other levels pass their level name here; the level has to be chosen at
  // construction.
  explicit Pad(const std::string& level = "level 1")
      : Game(gf::Project::load(contentDir()), level) {}

  void SetUp() override { frames(2); }

  // One builder serves the three kinds of event. For a device event `down` means plugged in or
  // pulled out and `rumble` whether the pad has motors; an axis event carries its position in
  // `value`.
  void padEvent(InputEvent::Kind kind, const std::string& name, bool down, float value = 0,
                int id = 0, bool rumble = false) {
    InputEvent e;
    e.kind = kind;
    e.device = id;
    e.key = name;
    e.down = down;
    e.value = value;
    e.rumble = rumble;
    engine.input().push(e);
  }
  void plugIn(int id = 0, bool rumble = false) {
    padEvent(InputEvent::Kind::GamepadDevice, "Pad", true, 0, id, rumble);
  }
  void pullOut(int id = 0) { padEvent(InputEvent::Kind::GamepadDevice, "", false, 0, id); }
  // Sends both axes, so an empty vector brings the stick back to rest. Positive y is up. The
  // events go to pad 0, so tests with another id call padEvent themselves.
  void stick(gf::Vec2 v) {
    padEvent(InputEvent::Kind::GamepadAxis, "leftx", false, v.x);
    padEvent(InputEvent::Kind::GamepadAxis, "lefty", false, v.y);
  }
  void button(const std::string& name, bool down) {
    padEvent(InputEvent::Kind::GamepadButton, name, down);
  }
  // The frame between press and release lets the game see the button down before it comes up
  // again.
  void tap(const std::string& name) {
    button(name, true);
    frames(1);
    button(name, false);
    frames(1);
  }

  player& hero() { return get<player>("Player1"); }
  gf::Vec2 aim() { return get<mobileJoystickNew>("Canvas/Joystick/Knob").joystickPosition; }
  const std::vector<gf::RumbleCall>& rumbles() { return engine.input().recordedRumble().calls; }
};

using gftest::PrintTo;

// A stick or d-pad position and its effect: `direction` is the walking input (-1, 0 or 1), `dir`
// the facing (0 right, 1 left) and `aim` the knob's position.
struct SteerCase {
  const char* name;
  gf::Vec2 stick;
  const char* dpad; // a d-pad button held instead, or ""
  float direction;
  int dir;
  gf::Vec2 aim;
};

class Steering : public Pad, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Steering, TheStickAndDpadSteerAndAimLikeTheScreenJoystick) {
  const SteerCase& c = GetParam();
  hero().dir = 1; // facing left, so a push right shows
  plugIn();
  stick(c.stick);
  if (*c.dpad) button(c.dpad, true);
  frames(2);
  // Walking is all or nothing while the aim keeps its size: a stick at -0.8 gives direction -1 and
  // aim -0.8. At {0.1, 0.9} the sideways part is too small to walk, yet the aim still includes it.
  // {1, 1} is scaled to length 1, about 0.707 on each axis.
  EXPECT_EQ(hero().direction, c.direction);
  EXPECT_EQ(hero().dir, c.dir);
  EXPECT_NEAR(aim().x, c.aim.x, 1e-5);
  EXPECT_NEAR(aim().y, c.aim.y, 1e-5);
  // Let go: the character stops and the aim rests.
  stick({});
  if (*c.dpad) button(c.dpad, false);
  frames(1);
  // Both results must be exactly zero again, not merely small.
  EXPECT_EQ(hero().direction, 0);
  EXPECT_EQ(aim(), gf::Vec2{});
}

INSTANTIATE_TEST_SUITE_P(
    Pad, Steering,
    ::testing::Values(
        SteerCase{"right", {1, 0}, "", 1, 0, {1, 0}},
        SteerCase{"left", {-0.8f, 0}, "", -1, 1, {-0.8f, 0}},
        SteerCase{"inDeadZone", {0.2f, 0.1f}, "", 0, 1, {0, 0}},
        SteerCase{"straightUpAimsWithoutWalking", {0.1f, 0.9f}, "", 0, 1, {0.1f, 0.9f}},
        SteerCase{"diagonalIsClampedToOne", {1, 1}, "", 1, 0, {0.70710677f, 0.70710677f}},
        SteerCase{"dpadLeft", {}, "dpleft", -1, 1, {-1, 0}},
        SteerCase{"dpadUp", {}, "dpup", 0, 1, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pad, ASecondOfFullStickRunsTheCharacterRight) {
  plugIn();
  const float x0 = object("Player1").transform().position().x;
  stick({1, 0});
  frames(50);
  EXPECT_GT(object("Player1").transform().position().x - x0, 3.0f);
}

TEST_F(Pad, ButtonsJumpStrikeAndHoldTheWings) {
  plugIn();
  frames(1);
  // The sword is granted directly, so the strike does not depend on finding it in the level.
  get<meleeAttack>("Player1").gotSword = true;
  tap("a");
  EXPECT_EQ(hero().numberOfJumps, 1);
  EXPECT_GT(get<gf::RigidBody>("Player1").velocity().y, 0);
  // Read before the press because only the increase by one matters, not the starting value.
  const int counter = get<meleeAttack>("Player1").counter;
  tap("x");
  EXPECT_EQ(get<meleeAttack>("Player1").counter, counter + 1);
  button("leftshoulder", true);
  frames(3);
  EXPECT_TRUE(hero().wingpressed);
  button("leftshoulder", false);
  frames(1);
  EXPECT_FALSE(hero().wingpressed);
}

TEST_F(Pad, EastFlicksTheAimUpAndForwardForOneFrame) {
  plugIn();
  frames(1);
  for (int facing : {0, 1}) {
    // The facing is set directly because pushing the stick to turn would also move the aim.
    hero().dir = facing;
    button("b", true);
    frames(1);
    const float side = facing == 1 ? -1.0f : 1.0f;
    // The flick is a unit vector at 45 degrees, mirrored when the character faces left. It has to
    // be read straight after the frame of the press, since the next check expects rest.
    EXPECT_NEAR(aim().x, side * 0.70710677f, 1e-5) << "facing " << facing;
    EXPECT_NEAR(aim().y, 0.70710677f, 1e-5);
    button("b", false);
    frames(1);
    EXPECT_EQ(aim(), gf::Vec2{}) << "the gun fires as the aim comes back to rest";
  }
}

TEST_F(Pad, AFingerOnTheScreenJoystickIsNotOverwrittenByAPadAtRest) {
  plugIn();
  frames(1);
  auto& knob = get<mobileJoystickNew>("Canvas/Joystick/Knob");
  gf::PointerEvent drag;
  drag.position = {400, 170};
  drag.pressed = true;
  knob.onDrag(drag);
  const gf::Vec2 touched = knob.joystickPosition;
  // If the drag had left the knob at zero, the comparison after five frames would prove nothing.
  ASSERT_NE(touched, gf::Vec2{});
  frames(5);
  EXPECT_EQ(knob.joystickPosition, touched);
  EXPECT_EQ(hero().direction, 1);
}

TEST_F(Pad, PullingThePadOutLetsGoOfEverythingAndAnotherPadTakesOver) {
  plugIn(3);
  // Axis and button events carry the pad's id, so they must match the pad that was plugged in.
  padEvent(InputEvent::Kind::GamepadAxis, "leftx", false, -1, 3);
  padEvent(InputEvent::Kind::GamepadButton, "leftshoulder", true, 0, 3);
  frames(2);
  ASSERT_EQ(hero().direction, -1);
  ASSERT_TRUE(hero().wingpressed);
  // No release events are sent first: unplugging alone has to end the walk, the wings and the aim.
  pullOut(3);
  frames(1);
  EXPECT_EQ(hero().direction, 0);
  EXPECT_FALSE(hero().wingpressed);
  EXPECT_EQ(aim(), gf::Vec2{});
  plugIn(4);
  padEvent(InputEvent::Kind::GamepadAxis, "leftx", false, 1, 4);
  frames(2);
  EXPECT_EQ(hero().direction, 1);
}

TEST_F(Pad, StartPausesAndTheMenuTakesThePadUntilResumeIsChosen) {
  plugIn();
  // The stick is pushed once and never released, so the last direction check shows that its held
  // position is picked up again after the menu closes.
  stick({1, 0});
  frames(2);
  tap("start");
  EXPECT_EQ(engine.time().timeScale(), 0);
  EXPECT_TRUE(object("Canvas/PauseMenu").activeSelf());
  EXPECT_EQ(hero().direction, 0) << "the menu has the pad now";
  const int jumps = hero().numberOfJumps;
  tap("a"); // Resume is focused
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_FALSE(object("Canvas/PauseMenu").activeSelf());
  EXPECT_EQ(hero().numberOfJumps, jumps) << "the press that resumed did not jump";
  frames(1);
  EXPECT_EQ(hero().direction, 1) << "the held stick steers again";
  // The first tap pauses again and the second one resumes.
  tap("start");
  tap("start");
  EXPECT_EQ(engine.time().timeScale(), 1) << "start resumes too";
}

// Keys: Escape pauses, and the Space that chooses Resume stays in the menu; the next Space jumps.
TEST_F(Pad, TheSpaceThatResumesDoesNotJump) {
  frames(30); // the character lands
  key("escape", true);
  frames(1);
  key("escape", false);
  frames(1);
  ASSERT_EQ(engine.time().timeScale(), 0);
  const int jumps = hero().numberOfJumps;
  key("space", true);
  frames(1);
  EXPECT_EQ(engine.time().timeScale(), 1);
  // Space is still down in these frames. A held key must not turn into a jump once the menu is
  // gone; only a release and a new press count.
  frames(10);
  EXPECT_EQ(hero().numberOfJumps, jumps) << "the press that resumed did not jump";
  key("space", false);
  frames(1);
  key("space", true);
  frames(2);
  EXPECT_EQ(hero().numberOfJumps, jumps + 1);
}

class PadWithDash : public Pad {
public:
  // Uses level 2, where the character has the dashMove component that the test reads.
  PadWithDash() : Pad("level 2") {}
};

TEST_F(PadWithDash, TheRightShoulderHoldsTheDashButton) {
  plugIn();
  button("rightshoulder", true);
  frames(1);
  EXPECT_EQ(get<dashMove>("Player1").dashpressed, 1);
  button("rightshoulder", false);
  frames(1);
  EXPECT_EQ(get<dashMove>("Player1").dashpressed, 0);
}

TEST_F(Pad, RumblesOnAHitAndOnDeathOnlyWithMotors) {
  plugIn(0, false);
  frames(1);
  hero().playerTakeDamage(1);
  frames(1);
  EXPECT_TRUE(rumbles().empty()) << "a pad without motors is left alone";
  pullOut();
  plugIn(1, true);
  frames(30);
  // Set by hand before each further hit so that it counts, whatever the previous hit left in this
  // flag.
  hero().canTakeDamage = true;
  hero().playerTakeDamage(1);
  frames(1);
  // The assertion guards the index below. The single entry also shows that the hit on the pad
  // without motors was never recorded.
  ASSERT_EQ(rumbles().size(), 1u);
  EXPECT_EQ(rumbles()[0].pad, 1);
  hero().canTakeDamage = true;
  // The damage is far above the character's health, so this hit kills.
  hero().playerTakeDamage(100);
  frames(1);
  ASSERT_EQ(rumbles().size(), 2u);
  EXPECT_GT(rumbles()[1].seconds, rumbles()[0].seconds) << "death shakes longer than a hit";
  EXPECT_GT(rumbles()[1].low, rumbles()[0].low);
}

/// Level 1's first slime stands in for a boss.
class PadAtTheBoss : public Pad {
public:
  // The boss list is filled before the first frame runs, so the controls have it from the start.
  // This replaces the base SetUp, so the two opening frames are run here as well.
  void SetUp() override {
    get<GamepadControls>("Player1").bosses = {gf::Ref<gf::SceneObject>(object("Slime1"))};
    frames(2);
  }
};

TEST_F(PadAtTheBoss, RumblesWhenTheBossIsHit) {
  plugIn(0, true);
  frames(1);
  get<enemy>("Slime1").TakeDamage(1);
  frames(1);
  ASSERT_EQ(rumbles().size(), 1u);
  EXPECT_GT(rumbles()[0].seconds, 0);
  frames(5);
  // The enemy stays damaged in these frames, so a rumble tied to its lowered health instead of the
  // hit would add entries.
  EXPECT_EQ(rumbles().size(), 1u) << "once per hit";
}

} // namespace

// Uses level 3, whose Talk object starts a conversation when the character is placed on it.
class PadInDialogue : public Pad {
public:
  PadInDialogue() : Pad("level 3") {}
};

TEST_F(PadInDialogue, SouthGoesOnToTheNextSentenceWithoutJumping) {
  plugIn();
  tap("a"); // the pad is in use
  // Read after the first tap, since that press comes before the conversation and may itself jump.
  const int jumps = hero().numberOfJumps;
  place("Player1", object("Talk").transform().position().xy());
  // The sentence needs time to appear in full; the Continue object shows that it has.
  frames(90);
  ASSERT_TRUE(object("Canvas/Continue").activeSelf()) << "the first sentence stands";
  const std::string first = get<gf::Text>("Canvas/TextBox").text;
  tap("a");
  frames(2);
  EXPECT_FALSE(object("Canvas/Continue").activeSelf());
  EXPECT_EQ(hero().numberOfJumps, jumps);
  frames(90);
  // The new text is compared only after another 90 frames, when the next sentence has had time to
  // appear.
  EXPECT_NE(get<gf::Text>("Canvas/TextBox").text, first);
}
