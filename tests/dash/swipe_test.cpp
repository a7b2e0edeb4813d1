/*
 * Tests how the detector turns mouse and touch input into static flags that other components read.
 * A press gives "tap", a move of more than 50 pixels gives one direction, and the lift gives
 * "ended", each for one frame. The tests feed input, run a frame and compare the flags as a single
 * string, so an unexpected extra flag fails as well as a missing one. The last test covers the
 * reduced joystick, which reports through an event instead.
 */
#include <string>
#include <vector>

#include "engine/ui/rect_transform.hpp"
#include "game/touch/mobileJoyStick.hpp"
#include "tests/dash/dash_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace {

/// The flags as a word: "tap", "left", "right", "up", "down", "ended", joined by spaces.
std::string flags() {
  std::string out;
  const auto add = [&out](bool on, const char* name) {
    // The space goes in front of a name only when something is already there, so no flags give an
    // empty string and one flag gives the bare word.
    if (on) out += out.empty() ? name : std::string(" ") + name;
  };
  // The order is fixed, so that tests can compare the whole string.
  add(SwipeManager::tap, "tap");
  add(SwipeManager::swipeLeft, "left");
  add(SwipeManager::swipeRight, "right");
  add(SwipeManager::swipeUp, "up");
  add(SwipeManager::swipeDown, "down");
  add(SwipeManager::swipeEnded, "ended");
  return out;
}

class Swipe : public dashtest::Level {
public:
  static constexpr gf::Vec2 kStart{900, 560}; // clear of the character and the buttons

  void SetUp() override { frames(1); }
  SwipeManager& detector() { return *object("Swipes").getComponent<SwipeManager>(); }

  /// Presses at kStart, moves by `offset` a frame later, lifts a frame after that; returns the
  /// flags of each of the three frames and of the frame after.
  std::vector<std::string> press(bool withMouse, gf::Vec2 offset) {
    std::vector<std::string> seen;
    // Reads the flags straight after the frame that set them, since the next frame clears them.
    const auto frame = [&] {
      frames(1);
      seen.push_back(flags());
    };
    if (withMouse) {
      // The pointer is moved before the button goes down, so that the press starts at kStart.
      mouseMove(kStart);
      mouseButton(true);
      frame();
      mouseMove(kStart + offset);
      frame();
      mouseButton(false);
    } else {
      touch(0, "down", kStart);
      frame();
      touch(0, "move", kStart + offset);
      frame();
      touch(0, "up");
    }
    // This frame handles the lift; the one after it shows that "ended" does not linger.
    frame();
    frame();
    return seen;
  }
};

using gftest::PrintTo;

struct SwipeCase {
  const char* name;
  gf::Vec2 offset;
  const char* flag; // of the frame the press moved in; "" for none
};

// Every offset runs once with the mouse and once with a finger, and both have to give the same
// flags.
class Directions : public Swipe,
                   public ::testing::WithParamInterface<std::tuple<SwipeCase, bool>> {};

TEST_P(Directions, OneFlagInTheFrameThePressMovesFarEnough) {
  const auto& [c, withMouse] = GetParam();
  const std::vector<std::string> seen = press(withMouse, c.offset);
  EXPECT_EQ(seen, (std::vector<std::string>{"tap", c.flag, "ended", ""}));
  // After a swipe the press is over; otherwise it runs until the lift.
  EXPECT_FALSE(detector().isDraging);
  // The start point is zeroed when the press is over, whether a swipe or the lift ended it.
  EXPECT_EQ(detector().startTouch, gf::Vec2(0, 0));
}

// The distance has to exceed 50: (50, 0) and (-30, 40) are both exactly 50 long and give no swipe.
// The larger component picks the direction, so (60, -59) is "right". On a tie the vertical one
// wins, so (-40, 40) is "up" and (40, -40) is "down".
INSTANTIATE_TEST_SUITE_P(
    Offsets, Directions,
    ::testing::Combine(::testing::Values(SwipeCase{"exactly50", {50, 0}, ""},
                                         SwipeCase{"exactly50Diagonal", {-30, 40}, ""},
                                         SwipeCase{"right", {51, 0}, "right"},
                                         SwipeCase{"left", {-51, 0}, "left"},
                                         SwipeCase{"up", {0, 51}, "up"},
                                         SwipeCase{"down", {0, -51}, "down"},
                                         SwipeCase{"mostlyRight", {60, -59}, "right"},
                                         SwipeCase{"evenDiagonalUp", {-40, 40}, "up"},
                                         SwipeCase{"evenDiagonalDown", {40, -40}, "down"}),
                       ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "Mouse" : "Touch");
    });

TEST_F(Swipe, ASwipeEndsThePressSoItMakesNoSecondSwipe) {
  touch(0, "down", kStart);
  frames(1);
  touch(0, "move", kStart + gf::Vec2{80, 0});
  frames(1);
  ASSERT_EQ(flags(), "right");
  // Still held and moving on: the delta is no longer measured.
  touch(0, "move", kStart + gf::Vec2{200, 0});
  frames(1);
  EXPECT_EQ(flags(), "");
  // The finger is 200 pixels from its start, but the press ended with the first swipe, so the
  // delta stays at zero. The lift still reports "ended" afterwards.
  EXPECT_EQ(detector().swipeDelta, gf::Vec2(0, 0));
  touch(0, "up");
  frames(1);
  EXPECT_EQ(flags(), "ended");
}

TEST_F(Swipe, TheSwipeDeltaFollowsThePressFromItsStart) {
  touch(0, "down", kStart);
  frames(1);
  // This offset is about 36 pixels long, below the swipe distance, so the press goes on and its
  // fields can be read.
  touch(0, "move", kStart + gf::Vec2{20, -30});
  frames(1);
  EXPECT_TRUE(detector().isDraging);
  EXPECT_EQ(detector().startTouch, kStart);
  EXPECT_EQ(detector().swipeDelta, gf::Vec2(20, -30));
  touch(0, "cancel");
  frames(1);
  EXPECT_EQ(flags(), "ended") << "a cancelled touch ends the press too";
}

TEST_F(Swipe, OnlyTheFirstFingerCounts) {
  touch(0, "down", kStart);
  frames(1);
  touch(1, "down", {100, 100});
  frames(1);
  EXPECT_EQ(flags(), "") << "a second finger is no new press";
  // 300 pixels would be a clear swipe if this finger were measured.
  touch(1, "move", {400, 100});
  frames(1);
  EXPECT_EQ(flags(), "") << "nor does its move make a swipe";
  touch(1, "up");
  frames(1);
  EXPECT_EQ(flags(), "") << "nor does its lift end the press";
  touch(0, "move", kStart + gf::Vec2{0, -70});
  frames(1);
  // The first finger's press survived the second finger's coming and going: its 70 pixel move down
  // still counts from kStart.
  EXPECT_EQ(flags(), "down");
}

/// Records in which frames it saw the right-swipe flag.
class FlagReader : public gf::Component {
public:
  std::vector<std::int64_t> seen;
  void onUpdate() override {
    if (SwipeManager::swipeRight) seen.push_back(time().frameCount());
  }
};

TEST_F(Swipe, EveryReaderSeesAFlagInExactlyOneFrame) {
  // One reader runs before the detector in the frame, one after it.
  gf::SceneObject& early =
      engine.activeScene().createObject("Early", &object("Main Camera").transform());
  FlagReader& before = early.addComponent<FlagReader>();
  FlagReader& after = engine.activeScene().createObject("Late").addComponent<FlagReader>();
  // Lets both readers join the frame loop before any input arrives.
  frames(1);
  touch(0, "down", kStart);
  frames(1);
  touch(0, "move", kStart + gf::Vec2{90, 0});
  frames(1);
  const std::int64_t swiped = engine.time().frameCount();
  // Extra frames, so that a flag that stayed up too long would appear as further entries in the
  // lists.
  frames(3);
  EXPECT_EQ(after.seen, (std::vector<std::int64_t>{swiped}));
  // The early reader runs before the detector has set the flag and so misses it in that frame. The
  // flag stays up until the detector's next update, which lets this reader see it once, one frame
  // later.
  EXPECT_EQ(before.seen, (std::vector<std::int64_t>{swiped + 1}));
}

TEST_F(Swipe, TheReducedJoystickMovesOnlyWhenReleased) {
  gf::SceneObject& knob = object("Canvas/OldStick/Knob");
  mobileJoyStick& stick = *knob.getComponent<mobileJoyStick>();
  std::vector<gf::Vec2> heard;
  // Collects everything sent through OnMove, so that silence during the drag can be checked as
  // well as the value sent at release.
  stick.OnMove.subscribe([&](gf::Vec2 v) { heard.push_back(v); });

  mouseMove(kOldKnob);
  mouseButton(true);
  frames(1);
  mouseMove(kOldKnob + gf::Vec2{60, 20});
  frames(1);
  // The knob follows the pointer while it is held, but no movement is sent.
  EXPECT_EQ(stick.joystickTransform->anchoredPosition, gf::Vec2(12, 7));
  EXPECT_TRUE(heard.empty());

  mouseButton(false);
  frames(1);
  EXPECT_EQ(stick.joystickTransform->anchoredPosition, gf::Vec2(0, 0));
  // The release sends a single zero vector, and the knob returns to its centre.
  EXPECT_EQ(heard, (std::vector<gf::Vec2>{{0, 0}}));
}

} // namespace
