/*
 * Plays the gun with a gamepad: setup adds the pad component to the character, connects it to the
 * player and the on-screen joystick, and announces a pad. Tests then push raw button and axis
 * events into the engine's input, step frames and read the shot back from the bullet's angle.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/player/GamepadControls.hpp"
#include "game/player/aiming.hpp"
#include "game/player/player.hpp"
#include "tests/abilities/abilities_fixture.hpp"

namespace abilitiestest {
namespace {

/// The gun fixture played with a pad.
class PadGun : public Level {
public:
  void SetUp() override {
    auto& pad = object("Player1").addComponent<GamepadControls>();
    pad.player = gf::Ref<player>(object("Player1").getComponent<player>());
    pad.joystick = gf::Ref<mobileJoystickNew>(&stick());
    padEvent(gf::InputEvent::Kind::GamepadDevice, "Pad", true);
    frames(2);
  }
  void padEvent(gf::InputEvent::Kind kind, const std::string& name, bool down, float value = 0) {
    gf::InputEvent e;
    e.kind = kind;
    e.key = name;
    e.down = down;
    e.value = value;
    engine.input().push(e);
  }
  // Needs a live bullet, since the lookup result is used directly; the tests assert the count
  // first.
  float bulletAngle() { return engine.findPath("Bullet")->transform().eulerAngles().z; }
};

TEST_F(PadGun, EastFiresUpAndForward) {
  padEvent(gf::InputEvent::Kind::GamepadButton, "b", true);
  frames(1);
  padEvent(gf::InputEvent::Kind::GamepadButton, "b", false);
  frames(2);
  ASSERT_EQ(count("Bullet"), 1);
  EXPECT_NEAR(bulletAngle(), 45 + 50, 1e-3f) << "45 degrees up and forward, plus the gun's offset";
  // One of the two bullets the level starts with is spent.
  EXPECT_EQ(stock().bulletCount, 1);
}

TEST_F(PadGun, TheStickPushedUpAimsAndFiresWhenLetGo) {
  padEvent(gf::InputEvent::Kind::GamepadAxis, "leftx", false, -0.6f);
  padEvent(gf::InputEvent::Kind::GamepadAxis, "lefty", false, 0.8f);
  frames(3);
  EXPECT_EQ(gun().isAiming, 1);
  EXPECT_EQ(count("Bullet"), 0) << "still aiming";
  padEvent(gf::InputEvent::Kind::GamepadAxis, "leftx", false, 0);
  padEvent(gf::InputEvent::Kind::GamepadAxis, "lefty", false, 0);
  frames(2);
  ASSERT_EQ(count("Bullet"), 1);
  // The direction (-0.6, 0.8) lies at about 126.87 degrees, so the bullet should point to about
  // 176.87.
  EXPECT_NEAR(bulletAngle(), aiming::angleDegrees({-0.6f, 0.8f}) + 50, 1e-3f);
}

} // namespace
} // namespace abilitiestest
