#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/player/player.hpp"
#include "game/touch/TouchFade.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

/// A glade level with the shipped content and every touch control (the wing button too), and
/// their fade.
class TouchControls : public gftest::Game {
public:
  TouchControls()
      : Game(gf::Project::load(contentDir()),
             std::string(GLADEFALL_SOURCE_DIR) + "/tests/fixtures/abilities/glade.json") {}
  void SetUp() override { frames(2); }

  gf::Vec2 centre(const std::string& path) {
    gf::Vec2 min, max;
    get<gf::RectTransform>(path).screenRect(min, max);
    return (min + max) / 2;
  }
  /// The alpha an image is drawn with.
  float alpha(const std::string& path) { return get<gf::Image>(path).drawColor().a; }
  player& hero() { return get<player>("Player1"); }
};

TEST_F(TouchControls, TwoFingersSteerAndHoldTheWingsAtOnce) {
  // Both centres are read before the first touch, so later moves are offsets from one fixed start:
  // +200 steers right, -200 steers left.
  const gf::Vec2 knob = centre("Canvas/Joystick/Knob");
  const gf::Vec2 wing = centre("Canvas/WingButton");
  touch(0, "down", knob);
  frames(1);
  touch(0, "move", knob + gf::Vec2{200, 0});
  touch(1, "down", wing);
  frames(2);
  EXPECT_EQ(hero().direction, 1);
  EXPECT_TRUE(hero().wingpressed);
  // The right thumb lifts: the left one still steers.
  touch(1, "up");
  touch(0, "move", knob + gf::Vec2{-200, 0});
  frames(2);
  EXPECT_FALSE(hero().wingpressed);
  EXPECT_EQ(hero().direction, -1);
  touch(0, "up");
  frames(1);
  EXPECT_EQ(hero().direction, 0);
}

TEST_F(TouchControls, FadeWhileKeysOrAPadPlayAndComeBackAtTheFirstTouch) {
  const float knob = alpha("Canvas/Joystick/Knob");
  const float attack = alpha("Canvas/AttackButton");
  const float attackIcon = alpha("Canvas/AttackButton/Icon");
  ASSERT_GT(attack, 0);
  auto& fade = get<TouchFade>("Canvas");
  EXPECT_EQ(fade.visibility, 1);

  key("d", true);
  frames(3); // 0.06 s of a 0.3 s fade
  EXPECT_NEAR(fade.visibility, 0.8f, 1e-4);
  EXPECT_NEAR(alpha("Canvas/AttackButton"), attack * 0.8f, 1e-4);
  frames(20);
  EXPECT_EQ(fade.visibility, 0);
  EXPECT_EQ(alpha("Canvas/Joystick/Knob"), 0);
  EXPECT_EQ(alpha("Canvas/AttackButton/Icon"), 0);
  EXPECT_NE(alpha("Canvas/PauseMenu"), 0) << "only the touch controls fade";
  // A control that sets its own colour meanwhile (the dash button dims and lights itself)
  // stays faded, and keeps the colour it set.
  get<gf::Image>("Canvas/AttackButton").color.a = 1;
  frames(1);
  EXPECT_EQ(alpha("Canvas/AttackButton"), 0);
  EXPECT_EQ(get<gf::Image>("Canvas/AttackButton").color.a, 1);
  get<gf::Image>("Canvas/AttackButton").color.a = attack;
  key("d", false);

  // A touch anywhere brings them back, with time stopped too.
  engine.time().setTimeScale(0);
  touch(0, "down", {640, 400});
  frames(1);
  touch(0, "up");
  frames(20);
  EXPECT_EQ(fade.visibility, 1);
  EXPECT_FLOAT_EQ(alpha("Canvas/Joystick/Knob"), knob);
  EXPECT_FLOAT_EQ(alpha("Canvas/AttackButton"), attack);
  EXPECT_FLOAT_EQ(alpha("Canvas/AttackButton/Icon"), attackIcon);

  // A pad hides them again.
  gf::InputEvent pad;
  pad.kind = gf::InputEvent::Kind::GamepadDevice;
  pad.down = true;
  engine.input().push(pad);
  pad.kind = gf::InputEvent::Kind::GamepadButton;
  pad.key = "a";
  engine.input().push(pad);
  frames(20);
  EXPECT_EQ(fade.visibility, 0);
}

} // namespace
