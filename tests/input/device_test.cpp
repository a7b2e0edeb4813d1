/*
 * Checks which device Input names as the last one played with, and which pads a rumble call
 * reaches. Events are built by hand and pushed, and they take effect at the next beginFrame(), so
 * the tests read results after that call. State carries over from step to step, which makes the
 * order of the events part of each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.hpp"

namespace gf {
namespace {

using K = InputEvent::Kind;

InputEvent event(K kind, const char* name = "", bool down = false, float value = 0) {
  InputEvent e;
  e.kind = kind;
  e.key = name;
  e.down = down;
  e.value = value;
  // One shared device number, so button and axis events belong to the pad that padIn() plugs in.
  e.device = 5;
  return e;
}

InputEvent padIn(bool rumble) {
  InputEvent e = event(K::GamepadDevice, "Pad", true);
  e.rumble = rumble;
  return e;
}

TEST(InputDevices, TheLastDeliberateInputNamesItsDevice) {
  struct Step {
    InputEvent event;
    InputDevice after;
  };
  InputEvent finger = event(K::Touch, "", true);
  InputEvent fingerMoves = finger;
  fingerMoves.moved = true;
  // The pad comes first because stick and button events from a pad that is not plugged in are
  // ignored. The two stick rows lie either side of half way: 0.3 leaves the keyboard named, -0.6
  // switches to the gamepad.
  const std::vector<Step> steps = {
      {padIn(false), InputDevice::None}, // plugging in is not playing
      {event(K::Key, "d", true), InputDevice::Keyboard},
      {event(K::MouseMove), InputDevice::Keyboard}, // a nudged mouse is not a click
      {event(K::GamepadAxis, "leftx", false, 0.3f), InputDevice::Keyboard}, // a resting thumb
      {event(K::GamepadAxis, "leftx", false, -0.6f), InputDevice::Gamepad},
      {event(K::MouseButton, "", true), InputDevice::Pointer},
      {event(K::GamepadButton, "a", true), InputDevice::Gamepad},
      {event(K::Key, "d", false), InputDevice::Gamepad}, // letting go is not a new input
      {finger, InputDevice::Pointer},
      {event(K::GamepadButton, "a", false), InputDevice::Pointer},
      {fingerMoves, InputDevice::Pointer},
  };
  Input in;
  EXPECT_EQ(in.lastDevice(), InputDevice::None);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    in.push(steps[i].event);
    in.beginFrame(0.02f);
    EXPECT_EQ(in.lastDevice(), steps[i].after) << "step " << i;
  }
}

TEST(InputDevices, RumbleReachesOnlyPadsWithMotors) {
  Input in;
  EXPECT_FALSE(in.rumble(Input::kAnyGamepad, 1, 1, 0.5f)); // no pad at all
  in.push(padIn(false));
  in.beginFrame(0.02f);
  EXPECT_FALSE(in.rumble(Input::kAnyGamepad, 1, 1, 0.5f));
  EXPECT_TRUE(in.recordedRumble().calls.empty());

  // Pad 5 leaves before pad 8 arrives, so the call for any gamepad has one candidate, the pad with
  // motors.
  in.push(event(K::GamepadDevice, "", false));
  InputEvent motors = padIn(true);
  motors.device = 8;
  in.push(motors);
  in.beginFrame(0.02f);
  EXPECT_TRUE(in.rumble(Input::kAnyGamepad, 0.25f, 2.0f, 0.4f));
  EXPECT_FALSE(in.rumble(5, 1, 1, 1)); // pulled out
  // The refused call for pad 5 left no record.
  ASSERT_EQ(in.recordedRumble().calls.size(), 1u);
  const RumbleCall& call = in.recordedRumble().calls[0];
  EXPECT_EQ(call.pad, 8);
  EXPECT_FLOAT_EQ(call.low, 0.25f);
  EXPECT_FLOAT_EQ(call.high, 1.0f); // strengths are clamped to the motors' range
  EXPECT_FLOAT_EQ(call.seconds, 0.4f);

  // With motors of its own (a window's controllers) the calls go there instead.
  RecordedRumble window;
  in.setRumbleMotors(&window);
  EXPECT_TRUE(in.rumble(8, 1, 0, 0.1f));
  EXPECT_EQ(window.calls.size(), 1u);
  EXPECT_EQ(in.recordedRumble().calls.size(), 1u);
  // window is declared after in and so is destroyed first; the pointer is taken back before that.
  in.setRumbleMotors(nullptr);
}

} // namespace
} // namespace gf
