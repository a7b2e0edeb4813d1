/*
 * Plays scripted input through the game executable, headless, and compares the values it printed
 * at chosen frames with fixed expectations. One suite plays the same session from a scenario file
 * for each control scheme, so both schemes must reach the same state by the same frames; the other
 * builds a short gamepad scenario for each shipped level. Both go through one helper that returns
 * the probed values by frame and the exit status by reference. The tests assert the status first,
 * because the expectations mean nothing if the run failed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_gladefall.hpp"
#include "tests/support/scene_json.hpp"
#include "tests/support/shipped_scenes.hpp"

namespace {

using nlohmann::json;

/// The probes of a headless run of `scenario` on saved progress of its own, by frame.
std::map<int, json> probes(const std::string& scenario, int& status) {
  gf::test::TempDir dir;
  const gf::test::Outcome out = gf::test::gladefall(
      "--headless --prefs " + (dir.path() / "prefs.json").string() + " --script " + scenario);
  status = out.status;
  std::map<int, json> p;
  // A line printed later for the same frame replaces the earlier values.
  for (const json& line : gf::test::jsonLines(out.out))
    p[line["frame"].get<int>()] = line["values"];
  return p;
}

class OneControlScheme : public ::testing::TestWithParam<const char*> {};

// The same play session with one control scheme each: the menus from the start screen into
// level 1, a run with a jump, a glide and a sword stroke, a pause left through the pause
// menu's Resume, the key and the door, and the finish menu's next-level button.
TEST_P(OneControlScheme, PlaysLevelOneFromTheStartScreenToTheNextLevel) {
  int status = -1;
  // The parameter completes the file name: "gamepad" plays tests/scenarios/level1_gamepad.json. A
  // frame that was not probed is inserted as null by p[...], so comparing one of its values fails
  // the expectation.
  auto p = probes(std::string("tests/scenarios/level1_") + GetParam() + ".json", status);
  ASSERT_EQ(status, 0);

  EXPECT_EQ(p[4]["Canvas/UI/PlayButton/Highlight.active"], true) << "the first press focuses";
  EXPECT_EQ(p[8]["Canvas/UI.active"], false);
  EXPECT_EQ(p[8]["Canvas/LevelSelect.active"], true);
  EXPECT_EQ(p[8]["Canvas/LevelSelect/Act1Button/Highlight.active"], true)
      << "an opened panel focuses its first button";
  EXPECT_EQ(p[12]["Canvas/LvlMenu1/Level1/Highlight.active"], true);
  EXPECT_EQ(p[16]["scene.name"], "level 1");

  // This reference stays valid while the later p[...] lookups insert, since a std::map never moves
  // its elements.
  const json& jumping = p[70]["Player1.position"];
  EXPECT_GT(jumping[0].get<double>(), 1.0) << "ran right from x = -2";
  EXPECT_GT(jumping[1].get<double>(), -2.0) << "in the air above the start height";
  EXPECT_EQ(p[78]["Player1/Wings.active"], true);
  EXPECT_EQ(p[86]["Player1/Wings.active"], false);
  EXPECT_EQ(p[240]["Player1/meleeAttack.gotSword"], true);
  // The two counter probes bracket the stroke: 0 at frame 240, 1 at frame 243.
  EXPECT_EQ(p[240]["Player1/meleeAttack.counter"], 0);
  EXPECT_EQ(p[243]["Player1/meleeAttack.counter"], 1) << "one stroke";
  EXPECT_EQ(p[240]["Canvas/TouchFade.visibility"], 0.0) << "the touch controls faded out";

  EXPECT_EQ(p[405]["time.scale"], 0.0);
  EXPECT_EQ(p[405]["Canvas/PauseMenu.active"], true);
  EXPECT_EQ(p[412]["time.scale"], 1.0);
  EXPECT_EQ(p[412]["Canvas/PauseMenu.active"], false);
  EXPECT_EQ(p[412]["Player1/player.numberOfJumps"], 1) << "choosing Resume did not jump";

  EXPECT_EQ(p[482]["Player1/GoldScript.GoldCount"], 8);
  EXPECT_EQ(p[482]["Player1/keyScript.keys"], 1);
  EXPECT_EQ(p[612]["Canvas/FinishMenu.active"], true);
  EXPECT_EQ(p[612]["prefs.UnlockedLvls"], 1);
  EXPECT_EQ(p[712]["scene.name"], "level 2");
}

INSTANTIATE_TEST_SUITE_P(Controls, OneControlScheme, ::testing::Values("gamepad", "keyboard"));

class PadInEveryLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(PadInEveryLevel, RunsPausesAndResumes) {
  // The first probe comes before the stick is pushed at frame 2, and the stick is never let go.
  // Start is pressed at frame 40 and the pause probed at 42; the press of "a" at 43 must then
  // choose Resume without any navigation.
  const json scenario = {{"scene", GetParam()}, {"steps", json::parse(R"([
         {"frame": 0, "gamepad": 0, "connected": true},
         {"frame": 1, "probe": ["Player1.position"]},
         {"frame": 2, "gamepad": 0, "axis": "leftx", "value": 1},
         {"frame": 40, "gamepad": 0, "button": "start", "down": true},
         {"frame": 41, "gamepad": 0, "button": "start", "down": false},
         {"frame": 42, "probe": ["Player1.position", "time.scale", "Canvas/PauseMenu.active"]},
         {"frame": 43, "gamepad": 0, "button": "a", "down": true},
         {"frame": 44, "gamepad": 0, "button": "a", "down": false},
         {"frame": 46, "probe": ["time.scale", "Canvas/PauseMenu.active"]}])")}};
  gf::test::TempDir dir;
  const std::string file = dir.write("pad.json", scenario.dump()).string();
  int status = -1;
  auto p = probes(file, status);
  ASSERT_EQ(status, 0);
  // The run is measured from the level's own start position, so the check holds wherever a level
  // places the hero.
  EXPECT_GT(p[42]["Player1.position"][0].get<double>() - p[1]["Player1.position"][0].get<double>(),
            1.0);
  EXPECT_EQ(p[42]["time.scale"], 0.0);
  EXPECT_EQ(p[42]["Canvas/PauseMenu.active"], true);
  EXPECT_EQ(p[46]["time.scale"], 1.0);
  EXPECT_EQ(p[46]["Canvas/PauseMenu.active"], false);
}

// Test names may not contain spaces, so the scene name goes through a name generator.
INSTANTIATE_TEST_SUITE_P(Controls, PadInEveryLevel, ::testing::ValuesIn(gftest::shippedLevels()),
                         gftest::SceneCaseName());

} // namespace
