/*
 * Feeds made-up gamepad events into the engine's input and checks which actions report back, and
 * with what value. The fixture tests parse an action set, subscribe to its actions, enable it,
 * announce a pad, and then alternate between pushing events and running a frame, since the
 * expected notifications are collected after frames. The last test leaves actions out and reads
 * control paths straight from an input object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/load_error.hpp"
#include "engine/input/action_binding.hpp"
#include "engine/input/action_set.hpp"
#include "tests/actions/action_fixture.hpp"

namespace gf {
namespace {

// A pad map of our own: the stick and the d-pad move, south jumps, the right trigger dashes.
const char* const kPadControls = R"json({
  "name": "PadControls",
  "maps": [{
    "name": "Land",
    "actions": [
      {"name": "Move", "type": "Value", "interactions": "Press(behavior=2)"},
      {"name": "Jump", "type": "Button", "interactions": "Press"},
      {"name": "dash", "type": "Button", "interactions": "Press"}
    ],
    "bindings": [
      {"name": "1D Axis", "path": "1DAxis", "action": "Move", "isComposite": true},
      {"name": "negative", "path": "<Gamepad>/leftStick/left", "action": "Move",
       "isPartOfComposite": true},
      {"name": "positive", "path": "<Gamepad>/leftStick/right", "action": "Move",
       "isPartOfComposite": true},
      {"name": "1D Axis", "path": "1DAxis", "action": "Move", "isComposite": true},
      {"name": "negative", "path": "<Gamepad>/dpad/left", "action": "Move",
       "isPartOfComposite": true},
      {"name": "positive", "path": "<Gamepad>/dpad/right", "action": "Move",
       "isPartOfComposite": true},
      {"path": "<Gamepad>/buttonSouth", "action": "Jump"},
      {"path": "<Gamepad>/rightTrigger", "action": "dash"}
    ]
  }]
})json";

class GamepadBindings : public ActionFixture {
protected:
  // Builds every pad event from one place, so all of them carry device 7 and belong to the pad
  // that plugIn announces. Axis events use value, while button and device events use down.
  void pad(InputEvent::Kind kind, const std::string& name, float value = 0, bool down = false) {
    InputEvent e;
    e.kind = kind;
    e.device = 7;
    e.key = name;
    e.value = value;
    e.down = down;
    engine.input().push(e);
  }
  void plugIn() { pad(InputEvent::Kind::GamepadDevice, "Pad", 0, true); }
  /// Only the performed notifications, which the game acts on.
  void listen(Action& action) {
    // The listener holds the fixture pointer and must not be called once the fixture is gone.
    action.performed().add([this](const ActionContext& c) { seen.add(c, "performed"); });
  }
  // Each take() returns what was recorded since the previous one, so every expectation lists only
  // new notifications.
  Recorder seen;
};

TEST_F(GamepadBindings, StickDpadButtonsAndTriggersDriveTheActions) {
  auto set = ActionSet::parse(engine, kPadControls, "pad.json");
  for (Action* a : set->actions())
    listen(*a);
  set->enable();
  plugIn();
  frame();
  // Enabling the set and plugging in a pad at rest must not perform anything.
  EXPECT_TRUE(seen.take().empty());

  // The left side of the stick reads 0.9 and the right side 0, so the axis composite gives 0 - 0.9
  // = -0.9.
  pad(InputEvent::Kind::GamepadAxis, "leftx", -0.9f);
  frame();
  EXPECT_EQ(seen.take(), std::vector<std::string>({"Move performed -0.9"}));
  // Move also performs on the way back to rest, with value 0, so the game learns that movement
  // ended.
  pad(InputEvent::Kind::GamepadAxis, "leftx", 0);
  frame();
  EXPECT_EQ(seen.take(), std::vector<std::string>({"Move performed 0"}));

  // The second composite of Move takes over while the stick rests at 0.
  pad(InputEvent::Kind::GamepadButton, "dpright", 0, true);
  frame();
  EXPECT_EQ(seen.take(), std::vector<std::string>({"Move performed 1"}));
  pad(InputEvent::Kind::GamepadButton, "dpright", 0, false);
  pad(InputEvent::Kind::GamepadButton, "a", 0, true);
  frame();
  EXPECT_EQ(seen.take(), std::vector<std::string>({"Move performed 0", "Jump performed 1"}));

  // A tap within one frame still presses; a trigger pressed lightly does not.
  pad(InputEvent::Kind::GamepadButton, "a", 0, false);
  // No take() follows this frame, so the expectation after the tap also proves that releasing Jump
  // performs nothing.
  frame();
  pad(InputEvent::Kind::GamepadButton, "a", 0, true);
  pad(InputEvent::Kind::GamepadButton, "a", 0, false);
  pad(InputEvent::Kind::GamepadAxis, "righttrigger", 0.2f);
  frame();
  EXPECT_EQ(seen.take(), std::vector<std::string>({"Jump performed 1"}));
  pad(InputEvent::Kind::GamepadAxis, "righttrigger", 1);
  frame();
  EXPECT_EQ(seen.take(), std::vector<std::string>({"dash performed 1"}));
}

// No axis event brings the stick back to 0 here: the device event with down false alone must turn
// the held 1 into 0.
TEST_F(GamepadBindings, APulledOutPadReadsAsRest) {
  auto set = ActionSet::parse(engine, kPadControls, "pad.json");
  listen(*set->findAction("Move", true));
  set->enable();
  plugIn();
  pad(InputEvent::Kind::GamepadAxis, "leftx", 1);
  frame();
  EXPECT_EQ(seen.take(), std::vector<std::string>({"Move performed 1"}));
  pad(InputEvent::Kind::GamepadDevice, "", 0, false);
  frame();
  EXPECT_EQ(seen.take(), std::vector<std::string>({"Move performed 0"}));
}

TEST(GamepadControlPaths, ReadTheSidesOfSticksAndRefuseUnknownControls) {
  Input in;
  // Half of a stick reads as a distance from rest that is never negative: leftx at -0.6 gives left
  // 0.6 and right 0, and lefty at 0.8 gives up 0.8 and down 0. Whole axes keep their sign, and
  // buttons read 1 or 0.
  const struct {
    const char* path;
    float expected;
  } cases[] = {
      {"<Gamepad>/leftStick/x", -0.6f},    {"<Gamepad>/leftStick/left", 0.6f},
      {"<Gamepad>/leftStick/right", 0.0f}, {"<Gamepad>/leftStick/up", 0.8f},
      {"<Gamepad>/leftStick/down", 0.0f},  {"<Gamepad>/rightStick/y", -0.3f},
      {"<Gamepad>/rightStick/down", 0.3f}, {"<Gamepad>/buttonWest", 1.0f},
      {"<Gamepad>/buttonEast", 0.0f},      {"<Gamepad>/leftTrigger", 0.5f},
      {"<Gamepad>/leftShoulder", 1.0f},    {"<Gamepad>/start", 0.0f},
  };
  auto push = [&](InputEvent::Kind kind, const char* name, float value, bool down) {
    InputEvent e;
    e.kind = kind;
    e.device = 2;
    e.key = name;
    e.value = value;
    e.down = down;
    in.push(e);
  };
  push(InputEvent::Kind::GamepadDevice, "Pad", 0, true);
  push(InputEvent::Kind::GamepadAxis, "leftx", -0.6f, false);
  push(InputEvent::Kind::GamepadAxis, "lefty", 0.8f, false);
  push(InputEvent::Kind::GamepadAxis, "righty", -0.3f, false);
  push(InputEvent::Kind::GamepadAxis, "lefttrigger", 0.5f, false);
  push(InputEvent::Kind::GamepadButton, "x", 0, true);
  push(InputEvent::Kind::GamepadButton, "leftshoulder", 0, true);
  // The events are pushed before this single frame begins, and the paths are read after it.
  in.beginFrame(0.02f);
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(controlAt(c.path)(in).now, c.expected) << c.path;
  // An unknown control is refused when the path is resolved, before any input is read.
  EXPECT_THROW(controlAt("<Gamepad>/buttonPurple"), std::invalid_argument);
}

} // namespace
} // namespace gf
