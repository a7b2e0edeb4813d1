/*
 * Checks that gamepad steps in a scenario's JSON become input events, that they are written back
 * unchanged, and that a malformed step is rejected with the place of the mistake.
 * Scenario::parse() does the reading in both tests, and toJson() closes the round trip.
 */
#include <gtest/gtest.h>

#include "app/scenario.hpp"
#include "engine/core/load_error.hpp"

namespace gf {
namespace {

TEST(GamepadSteps, ScenariosPlugPadsMoveSticksAndPressButtonsAndRecordThemBack) {
  const nlohmann::json j = nlohmann::json::parse(R"({"steps": [
    {"frame": 0, "gamepad": 3, "connected": true, "name": "Pad", "rumble": true},
    {"frame": 1, "gamepad": 3, "axis": "leftx", "value": -0.75},
    {"frame": 2, "gamepad": 3, "button": "a", "down": true},
    {"frame": 3, "gamepad": 3, "connected": false}]})");
  const Scenario s = Scenario::parse(j, "pad.json");
  ASSERT_EQ(s.steps.size(), 4u);
  EXPECT_EQ(s.steps[0].input.kind, InputEvent::Kind::GamepadDevice);
  EXPECT_EQ(s.steps[0].input.key, "Pad");
  EXPECT_TRUE(s.steps[0].input.rumble);
  EXPECT_EQ(s.steps[1].input.kind, InputEvent::Kind::GamepadAxis);
  // -0.75 is exact in a float, so the comparison of the written JSON with the source below holds;
  // 0.1 would come back slightly different.
  EXPECT_FLOAT_EQ(s.steps[1].input.value, -0.75f);
  EXPECT_EQ(s.steps[2].input.kind, InputEvent::Kind::GamepadButton);
  EXPECT_TRUE(s.steps[2].input.down);
  EXPECT_EQ(s.steps[3].input.device, 3);
  // A pad's "connected" is carried in the same down flag as a button press.
  EXPECT_FALSE(s.steps[3].input.down);
  EXPECT_EQ(s.toJson()["steps"], j["steps"]);
}

TEST(GamepadSteps, ABadGamepadStepNamesItsPlace) {
  const char* bad[][2] = {
      {R"({"frame": 0, "gamepad": "one", "connected": true})", "/steps/0/gamepad"},
      {R"({"frame": 0, "gamepad": 1, "axis": "leftx"})", "/steps/0/value"},
      {R"({"frame": 0, "gamepad": 1, "button": "a"})", "/steps/0/down"},
      {R"({"frame": 0, "gamepad": 1})", "/steps/0"},
      {R"({"frame": 0, "gamepad": 1, "connected": true, "rumble": 1})", "/steps/0/rumble"},
  };
  for (const auto& [step, place] : bad) {
    // The braces build an object whose "steps" is an array of one, hence the index 0 in the
    // expected places.
    const nlohmann::json j = {{"steps", {nlohmann::json::parse(step)}}};
    try {
      Scenario::parse(j, "pad.json");
      // Reached if parse() did not throw; the remaining rows still run.
      ADD_FAILURE() << "accepted " << step;
    } catch (const LoadError& e) {
      EXPECT_EQ(e.place(), place) << e.what();
    }
  }
}

} // namespace
} // namespace gf
