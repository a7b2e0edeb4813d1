/*
 * Feeds drags and releases to the on-screen joystick and checks the knob, the published input and
 * the character it steers. Most tests call the stick's handlers directly and see the effect
 * without running a frame; the last two push mouse and touch events through the engine, which
 * needs frames to deliver them. A drag measures the finger from where the knob is now, divides by
 * 100 and limits the length to 1. The knob then moves to 30 times that, and the input is the same
 * value with each axis inside the 0.6 dead zone set to 0.
 */
#include <cmath>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/touch/mobileJoystickNew.hpp"
#include "tests/player/level_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace {

/// The knob rests at (170, 170) on a 1280x720 canvas drawn one pixel per canvas unit.
class Joystick : public playertest::Level {
public:
  static constexpr gf::Vec2 kRest{170, 170};

  void SetUp() override { frames(1); }
  mobileJoystickNew& stick() {
    return *object("Canvas/Joystick/Knob").getComponent<mobileJoystickNew>();
  }
  // Counted from the rest position, so (0, 0) is a knob at rest.
  gf::Vec2 knob() { return stick().joystickTransform->anchoredPosition; }
  /// One drag event with the finger at `offset` from the rest position.
  void drag(gf::Vec2 offset) {
    gf::PointerEvent e;
    e.position = kRest + offset;
    e.pressed = true;
    stick().onDrag(e);
  }
  void release() { stick().onPointerUp(gf::PointerEvent{}); }
};

struct ConvergeCase {
  float finger; // canvas units to the right of the rest position
  float knob;
  float input;
};
void PrintTo(const ConvergeCase& c, std::ostream* os) { *os << "finger " << c.finger; }

class Convergence : public Joystick, public ::testing::WithParamInterface<ConvergeCase> {};

// Each drag starts from where the last one left the knob, so the knob swings in toward the k that
// solves k = 0.3 * (F - k), which is 30 * F / 130. Finger 65 gives 19.5, then 13.65, then 15.4,
// and settles at 15. The error shrinks to 0.3 of itself each time, so 200 drags are ample.
TEST_P(Convergence, RepeatedDragsSettleTheKnobAtFTimesMOverDPlusM) {
  for (int i = 0; i < 200; ++i)
    drag({GetParam().finger, 0});
  EXPECT_NEAR(knob().x, GetParam().knob, 1e-3f);
  EXPECT_NEAR(stick().joystickPosition.x, GetParam().input, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Fingers, Convergence,
    ::testing::Values(ConvergeCase{65, 15, 0},             // offset 0.5: inside the dead zone
                      ConvergeCase{77, 17.7692f, 0},       // just inside (the edge is 78)
                      ConvergeCase{79, 18.2308f, 0.6077f}, // just outside
                      ConvergeCase{91, 21, 0.7f},          // out of the dead zone
                      ConvergeCase{130, 30, 1},            // full deflection, unclamped
                      ConvergeCase{260, 30, 1}));          // clamped to full deflection

// The dead zone works per axis: x gives 0.5 and is cut to 0, y gives 0.8 and passes. The knob
// ignores the dead zone and moves on both.
TEST_F(Joystick, OneDragMovesTheKnobAndPublishesTheDeadZonedInput) {
  drag({50, 80});
  EXPECT_NEAR(knob().x, 15, 1e-4f);
  EXPECT_NEAR(knob().y, 24, 1e-4f);
  EXPECT_EQ(stick().joystickPosition.x, 0.0f);
  EXPECT_NEAR(stick().joystickPosition.y, 0.8f, 1e-6f);
  EXPECT_EQ(hero().direction, 0.0f) << "a drag up to aim does not run the character";
}

struct ThresholdCase {
  const char* name;
  float x;
  float input;
  float direction;
  // 0 faces right and 1 faces left; the two outside cases start facing the other way, so that the
  // turn shows.
  int dirBefore; // the facing before the drag
  int dirAfter;
};
void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << "x " << c.x; }

class Threshold : public Joystick, public ::testing::WithParamInterface<ThresholdCase> {};

// The dead zone is strict; outside it the drag steers and turns the character as the keys do,
// inside it the character stands and keeps its facing.
TEST_P(Threshold, OutsideTheStrictDeadZoneTheDragSteersAndTurnsTheCharacter) {
  const ThresholdCase& c = GetParam();
  hero().dir = c.dirBefore;
  drag({c.x, 0});
  EXPECT_FLOAT_EQ(stick().joystickPosition.x, c.input);
  EXPECT_EQ(hero().direction, c.direction);
  EXPECT_EQ(hero().dir, c.dirAfter);
  release();
  EXPECT_EQ(hero().direction, 0.0f);
  EXPECT_EQ(hero().dir, c.dirAfter) << "the release keeps the facing";
}

INSTANTIATE_TEST_SUITE_P(Edges, Threshold,
                         ::testing::Values(ThresholdCase{"rightEdgeInside", 60, 0, 0, 1, 1},
                                           ThresholdCase{"rightOutside", 61, 0.61f, 1, 1, 0},
                                           ThresholdCase{"leftEdgeInside", -60, 0, 0, 0, 0},
                                           ThresholdCase{"leftOutside", -61, -0.61f, -1, 0, 1},
                                           ThresholdCase{"leftWobble", -20, 0, 0, 0, 0},
                                           ThresholdCase{"centre", 0, 0, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A touch player's facing is what the sword, the dash and the knockback read.
TEST_F(Joystick, ADragLeftTurnsTheSpriteAndTheKnockbackPushesRight) {
  drag({-100, 0});
  frames(1);
  EXPECT_TRUE(hero().sr->flipX);
  release();
  hero().velocityX = 0;
  const float x = object("Player1").transform().position().x;
  hero().playerTakeDamage(1);
  frames(3);
  EXPECT_GT(object("Player1").transform().position().x, x + 0.05f) << "pushed away from the left";
}

// The offset (4, 4) is cut to length 1 along the same diagonal: 0.7071 on each axis, times 30, is
// 21.2132.
TEST_F(Joystick, ALongDragIsClampedToFullDeflection) {
  drag({400, 400});
  EXPECT_NEAR(knob().x, 21.2132f, 1e-3f);
  EXPECT_NEAR(knob().y, 21.2132f, 1e-3f);
  EXPECT_NEAR(stick().joystickPosition.length(), 1.0f, 1e-5f);
}

TEST_F(Joystick, ReleaseAlwaysStopsTheCharacter) {
  key("d", true);
  frames(1);
  drag({-100, 0});
  ASSERT_EQ(hero().direction, -1.0f);
  release();
  EXPECT_EQ(knob(), gf::Vec2(0, 0));
  EXPECT_EQ(stick().joystickPosition, gf::Vec2(0, 0));
  EXPECT_EQ(hero().direction, 0.0f) << "even with the keyboard axis held";
}

TEST_F(Joystick, SubscribersHearEachInputAndTheRelease) {
  std::vector<gf::Vec2> heard;
  const auto id = stick().OnMove.subscribe([&](gf::Vec2 v) { heard.push_back(v); });
  drag({100, 0});
  release();
  // Unsubscribing before the last drag is part of the check: the list must still hold two entries
  // after it.
  stick().OnMove.unsubscribe(id);
  drag({100, 0});
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], gf::Vec2(1, 0));
  EXPECT_EQ(heard[1], gf::Vec2(0, 0));
}

TEST_F(Joystick, WithoutItsCharacterTheKnobStillMovesAndADestroyedOneIsSimplyGone) {
  stick().player = nullptr;
  // The knob and the input are set before the character is reached, so both hold their new values
  // although the call throws.
  EXPECT_THROW(drag({100, 0}), gf::MissingReference);
  EXPECT_NEAR(knob().x, 30, 1e-4f);
  EXPECT_EQ(stick().joystickPosition, gf::Vec2(1, 0));
  EXPECT_THROW(release(), gf::MissingReference);
  EXPECT_EQ(stick().joystickPosition, gf::Vec2(0, 0));

  stick().player = &hero();
  engine.scenes().activeScene().destroy(character());
  frames(1);
  EXPECT_NO_THROW(drag({100, 0}));
  // Exactly 1 needs a knob that started at rest, so the release that threw had already put it
  // back; from 30 the same drag would give 0.7.
  EXPECT_EQ(stick().joystickPosition, gf::Vec2(1, 0));
  EXPECT_NO_THROW(release());
}

TEST_F(Joystick, GetInputIsAlwaysZero) {
  drag({100, 100});
  EXPECT_EQ(stick().GetInput(), gf::Vec2(0, 0));
}

TEST_F(Joystick, TheMouseSteersTheCharacterThroughPointerEvents) {
  mouseMove(kRest);
  mouseButton(true);
  frames(1);
  // 120 to the left is past full deflection at first, and even a settled knob would give about
  // -0.92, well outside the dead zone, so the character keeps walking.
  mouseMove(kRest + gf::Vec2{-120, 0});
  frames(1);
  EXPECT_EQ(hero().direction, -1.0f);
  EXPECT_LT(stick().joystickPosition.x, -0.6f);
  frames(20);
  EXPECT_LT(object("Player1").transform().position().x, -0.5f) << "it walked left";
  mouseButton(false);
  frames(1);
  EXPECT_EQ(hero().direction, 0.0f);
  EXPECT_EQ(knob(), gf::Vec2(0, 0));
}

TEST_F(Joystick, WorksWhileTimeIsStopped) {
  engine.time().setTimeScale(0);
  touch(3, "down", kRest);
  frames(1);
  touch(3, "move", kRest + gf::Vec2{0, 120});
  frames(1);
  EXPECT_GT(stick().joystickPosition.y, 0.6f);
}

} // namespace
