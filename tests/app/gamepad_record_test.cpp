/*
 * Records a scripted gamepad run, replays the recording and requires the same printed output, then
 * checks that the recording keeps as many gamepad steps as its script has.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/run_gladefall.hpp"
#include "tests/support/scene_json.hpp"

namespace gf {
namespace {

int gamepadSteps(const nlohmann::json& scenario) {
  int n = 0;
  for (const auto& step : scenario["steps"])
    n += step.contains("gamepad");
  return n;
}

TEST(Recording, KeepsGamepadStepsAndReplaysThemToTheSameProbes) {
  const std::string script = "tests/scenarios/level1_gamepad.json";
  test::TempDir dir;
  const std::string recording = (dir.path() / "rec.json").string();
  const test::Outcome first =
      test::gladefall("--headless --script " + script + " --record " + recording);
  ASSERT_EQ(first.status, 0);
  const test::Outcome replay = test::gladefall("--headless --script " + recording);
  ASSERT_EQ(replay.status, 0);
  EXPECT_EQ(replay.out, first.out);
  // Equal outputs alone would also pass for two runs that got nowhere, so the first must have
  // reached level 2.
  EXPECT_NE(first.out.find("\"scene.name\":\"level 2\""), std::string::npos) << first.out;

  std::ifstream recorded(recording);
  // Opened by the test itself, hence the source directory in front.
  std::ifstream original(std::string(GLADEFALL_SOURCE_DIR) + "/" + script);
  EXPECT_EQ(gamepadSteps(nlohmann::json::parse(recorded)),
            gamepadSteps(nlohmann::json::parse(original)));
}

} // namespace
} // namespace gf
