#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_gladefall.hpp"
#include "tests/support/scene_json.hpp"

namespace {

using nlohmann::json;

json readJson(const std::string& path) {
  std::ifstream in(path);
  return json::parse(in);
}

std::string readText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The names of the build list, in build order.
std::vector<std::string> buildList() {
  const json project = readJson(std::string(GLADEFALL_SOURCE_DIR) + "/content/project.json");
  std::vector<std::string> names;
  for (const json& entry : project.at("scenes"))
    names.push_back(entry.at("name").get<std::string>());
  return names;
}

/// The error lines of a log.
std::vector<std::string> errorLines(const std::string& log) {
  std::vector<std::string> errors;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(start, end - start);
    if (line.find("[error]") != std::string::npos) errors.push_back(line);
    start = end + 1;
  }
  return errors;
}

struct GameRun {
  int status = -1;
  std::map<int, json> probes; // the probe values by frame
  std::vector<std::string> errors;
};

/// Runs the game headless with `args`, on saved progress of its own, keeping its log.
GameRun play(const std::string& args) {
  gf::test::TempDir dir;
  const std::string log = (dir.path() / "run.log").string();
  const std::string prefs = (dir.path() / "prefs.json").string();
  const gf::test::Outcome out =
      gf::test::gladefall("--headless --prefs " + prefs + " --log " + log + " " + args);
  GameRun run;
  run.status = out.status;
  for (const json& line : gf::test::jsonLines(out.out))
    run.probes[line["frame"].get<int>()] = line["values"];
  run.errors = errorLines(readText(log));
  return run;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

/// Runs the game headless on `scenario`, written to a file of its own.
GameRun playScenario(const json& scenario) {
  gf::test::TempDir dir;
  const std::string script = (dir.path() / "scenario.json").string();
  std::ofstream(script) << scenario.dump();
  return play("--script " + script);
}

/// The distance between two probed positions, in the xy plane.
double distance(const json& a, const json& b) {
  return std::hypot(a[0].get<double>() - b[0].get<double>(),
                    a[1].get<double>() - b[1].get<double>());
}

// The door's unlocked-level mark is a build index and the level buttons load "level N" by
// name: the two only agree when level N sits at index N, after the start scene at index 0.
TEST(BuildList, StartsWithTheStartSceneAndPutsLevelNAtIndexN) {
  const std::vector<std::string> names = buildList();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names[0], "start");
  int levels = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].rfind("level ", 0) != 0) continue;
    EXPECT_EQ(names[i], "level " + std::to_string(i)) << "at build index " << i;
    ++levels;
  }
  EXPECT_GE(levels, 2);
}

class BuildListScene : public ::testing::TestWithParam<std::string> {};

TEST_P(BuildListScene, Runs300FramesWithoutAnError) {
  const GameRun run = play("--frames 300 --scene '" + GetParam() + "'");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.errors.empty()) << joined(run.errors);
}

INSTANTIATE_TEST_SUITE_P(Content, BuildListScene, ::testing::ValuesIn(buildList()),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

// A level opened from a file outside the build list (build index -1) reloads that file, after a
// death as after Restart.
TEST(LevelRun, ALevelOpenedFromAFileReloadsThatFile) {
  gf::test::TempDir dir;
  const std::string level = dir.write("own_level.json", readText(std::string(GLADEFALL_SOURCE_DIR) +
                                                                 "/content/scenes/level1.json"))
                                .string();
  const auto mark = [](int frame) {
    return json{{"frame", frame}, {"set", "Ground/SpriteRenderer.sortingOrder"}, {"value", 7}};
  };
  const json probe = {"scene.name", "scene.buildIndex", "Ground/SpriteRenderer.sortingOrder"};
  const json scenario = {
      {"scene", level},
      {"steps", json::array({
                    mark(5),
                    {{"frame", 6}, {"set", "Player1/player.currentHealth"}, {"value", 0}},
                    {{"frame", 120}, {"probe", probe}},
                    mark(121),
                    {{"frame", 122}, {"call", "Menu/startMenu.Restart"}},
                    {{"frame", 125}, {"probe", probe}},
                })}};
  GameRun run = playScenario(scenario);
  ASSERT_EQ(run.status, 0);
  for (const std::string& line : run.errors)
    EXPECT_EQ(line.find("build index"), std::string::npos) << line;
  for (int frame : {120, 125}) {
    const json& p = run.probes[frame];
    EXPECT_EQ(p["scene.name"], "own_level") << frame;
    EXPECT_EQ(p["scene.buildIndex"], -1) << frame;
    EXPECT_EQ(p["Ground/SpriteRenderer.sortingOrder"], 0) << frame << ": reloaded";
  }
}

// Play, act 1, level 1; three gold pieces and the key on the way to the door; the next-level
// button after the freeze.
TEST(LevelRun, FromTheStartScreenThroughLevelOneIntoLevelTwo) {
  GameRun run = play("--script tests/scenarios/level1_run.json");
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(run.errors.empty()) << joined(run.errors);
  auto& p = run.probes;

  EXPECT_EQ(p[5]["scene.name"], "start");
  EXPECT_EQ(p[5]["Canvas/UI.active"], false);
  EXPECT_EQ(p[5]["Canvas/LevelSelect.active"], true);
  EXPECT_EQ(p[5]["Canvas/LvlMenu2/Level2/Button.interactable"], false) << "level 2 is locked";
  EXPECT_EQ(p[9]["Canvas/LvlMenu1.active"], true);
  EXPECT_EQ(p[14]["scene.name"], "level 1");
  EXPECT_EQ(p[14]["Player1/GoldScript.GoldCount"], 5);

  EXPECT_EQ(p[300]["Player1/GoldScript.GoldCount"], 8);
  EXPECT_EQ(p[300]["Player1/keyScript.keys"], 0);
  EXPECT_EQ(p[470]["Player1/keyScript.keys"], 1);

  const json& done = p[600];
  EXPECT_EQ(done["Canvas/FinishMenu.active"], true);
  for (const char* star : {"Star1", "Star2", "Star3"})
    EXPECT_EQ(done[std::string("Canvas/FinishMenu/") + star + ".active"], true) << star;
  EXPECT_EQ(done["time.scale"], 0.0);
  EXPECT_EQ(done["prefs.GoldCount"], 8);
  EXPECT_EQ(done["prefs.UnlockedLvls"], 1);

  EXPECT_EQ(p[614]["time.scale"], 1.0);
  EXPECT_EQ(p[614]["scene.name"], "level 1") << "the transition runs before the load";
  EXPECT_EQ(p[700]["scene.name"], "level 2");
  EXPECT_EQ(p[700]["Player1/GoldScript.GoldCount"], 8);
}

// Play, shop: 10 gold buys the triple jump; the 2 left do not buy a heart; back to the acts.
TEST(LevelRun, ShopCardsBuyWithTheGoldShownAndRefuseWhatItDoesNotCover) {
  GameRun run = play("--script tests/scenarios/start_shop.json");
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(run.errors.empty()) << joined(run.errors);
  auto& p = run.probes;

  EXPECT_EQ(p[9]["Canvas/Shop.active"], true);
  EXPECT_EQ(p[9]["Canvas/CoinUI/GoldText/Text.text"], "10");
  const json& bought = p[18];
  EXPECT_EQ(bought["prefs.canJumpTrice"], 1);
  EXPECT_EQ(bought["Player1/player.canJumpTrice"], 1);
  EXPECT_EQ(bought["prefs.GoldCount"], 2);
  EXPECT_EQ(bought["prefs.JumpButton_disabled"], 1);
  EXPECT_EQ(bought["Canvas/Shop/JumpButton/Button.interactable"], false);
  EXPECT_EQ(bought["Canvas/Shop/HealthButton1/Button.interactable"], true);
  EXPECT_EQ(bought["Canvas/Shop/NotEnough.active"], true);
  EXPECT_EQ(bought["Canvas/CoinUI/GoldText/Text.text"], "2");
  EXPECT_EQ(p[23]["Canvas/Shop.active"], false);
  EXPECT_EQ(p[23]["Canvas/LevelSelect.active"], true);
}

// Pause and resume; pause and restart (a reload with the stored gold); pause and home.
TEST(LevelRun, PauseMenuResumesRestartsAndGoesHome) {
  GameRun run = play("--script tests/scenarios/level1_pause.json");
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(run.errors.empty()) << joined(run.errors);
  auto& p = run.probes;

  EXPECT_EQ(p[8]["time.scale"], 0.0);
  EXPECT_EQ(p[8]["Canvas/PauseMenu.active"], true);
  EXPECT_EQ(p[13]["time.scale"], 1.0);
  EXPECT_EQ(p[13]["Canvas/PauseMenu.active"], false);

  const json& restarted = p[24];
  EXPECT_EQ(restarted["scene.name"], "level 1");
  EXPECT_EQ(restarted["Ground/SpriteRenderer.sortingOrder"], 0) << "the scene was reloaded";
  EXPECT_EQ(restarted["Player1/GoldScript.GoldCount"], 3) << "the stored gold, not the 9 shown";
  EXPECT_EQ(restarted["time.scale"], 1.0);

  EXPECT_EQ(p[34]["scene.name"], "start");
  EXPECT_EQ(p[34]["Canvas/UI.active"], true);
  EXPECT_EQ(p[34]["time.scale"], 1.0);
}

// Act 2's second button opens level 3 once level 2 is finished (UnlockedLvls 2), and not before.
TEST(LevelRun, ActTwoOpensLevelThreeOnlyOnceLevelTwoIsDone) {
  struct Case {
    int unlocked;
    bool open;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE("UnlockedLvls " + std::to_string(c.unlocked));
    const json scenario = {
        {"scene", "start"},
        {"prefs", {{"GoldCount", 5}, {"UnlockedLvls", c.unlocked}}},
        {"steps",
         json::array({
             {{"frame", 2}, {"mouse", "move"}, {"x", 640}, {"y", 400}},
             {{"frame", 3}, {"mouse", "down"}, {"button", 0}},
             {{"frame", 4}, {"mouse", "up"}, {"button", 0}},
             {{"frame", 6}, {"call", "Canvas/LevelSelect/levelSelectionMenuManager.OnClickAct2"}},
             {{"frame", 8},
              {"probe", {"Canvas/LvlMenu2.active", "Canvas/LvlMenu2/Level3/Button.interactable"}}},
             {{"frame", 10}, {"mouse", "move"}, {"x", 740}, {"y", 390}},
             {{"frame", 11}, {"mouse", "down"}, {"button", 0}},
             {{"frame", 12}, {"mouse", "up"}, {"button", 0}},
             {{"frame", 14}, {"probe", {"scene.name"}}},
         })}};
    GameRun run = playScenario(scenario);
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.errors.empty()) << joined(run.errors);
    EXPECT_EQ(run.probes[8]["Canvas/LvlMenu2.active"], true);
    EXPECT_EQ(run.probes[8]["Canvas/LvlMenu2/Level3/Button.interactable"], c.open);
    EXPECT_EQ(run.probes[14]["scene.name"], c.open ? "level 3" : "start");
  }
}

// Level 3 with the hero set down by each group of creatures in turn: the bat leaves its roost,
// the birds of the chase zone close in, the slime walks up, and the turret and the floating
// shooter wear the hero's hearts down.
TEST(LevelThree, CreaturesComeForTheHeroAndTheShootersHitIt) {
  const auto at = [](int frame, std::vector<double> where) {
    return json{{"frame", frame}, {"set", "Player1.position"}, {"value", where}};
  };
  const auto probe = [](int frame, std::vector<std::string> paths) {
    return json{{"frame", frame}, {"probe", paths}};
  };
  const json scenario = {
      {"scene", "level 3"},
      {"steps",
       json::array({
           at(1, {41, 0.5, 0}),
           probe(2, {"Bat.position", "Player1.position"}),
           probe(40, {"Bat.position", "Player1.position"}),
           at(41, {51, 0.5, 0}),
           probe(42, {"Bird.position", "Bird2.position", "Player1.position"}),
           probe(90, {"Bird.position", "Bird2.position", "Player1.position"}),
           at(91, {24, 0.5, 0}),
           probe(92, {"Slime.position", "Player1.position"}),
           probe(200, {"Slime.position", "Player1.position", "Player1/player.currentHealth"}),
           at(201, {68, 0.5, 0}),
           probe(500, {"Player1/player.currentHealth", "scene.name"}),
       })}};
  GameRun run = playScenario(scenario);
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(run.errors.empty()) << joined(run.errors);
  auto& p = run.probes;
  const auto closer = [&](const char* who, int from, int to) {
    const std::string path = std::string(who) + ".position";
    EXPECT_LT(distance(p[to][path], p[to]["Player1.position"]),
              distance(p[from][path], p[from]["Player1.position"]) - 1)
        << who;
  };
  closer("Bat", 2, 40);
  closer("Bird", 42, 90);
  closer("Bird2", 42, 90);
  closer("Slime", 92, 200);
  EXPECT_EQ(p[200]["Player1/player.currentHealth"], 4.0) << "unhurt before the shooters";
  EXPECT_LT(p[500]["Player1/player.currentHealth"].get<double>(), 4.0);
  EXPECT_EQ(p[500]["scene.name"], "level 3");
}

// The key at the end of level 3 opens its door: the finish menu freezes the run and marks
// level 3 done for the level menu.
TEST(LevelThree, TheKeyOpensTheDoorAndMarksTheLevelDone) {
  const json scenario = {
      {"scene", "level 3"},
      {"prefs", {{"UnlockedLvls", 2}}},
      {"steps", json::array({
                    {{"frame", 1}, {"set", "Player1.position"}, {"value", {77, 0.5, 0}}},
                    {{"frame", 10}, {"probe", {"Player1/keyScript.keys"}}},
                    {{"frame", 11}, {"set", "Player1.position"}, {"value", {87, 0.5, 0}}},
                    {{"frame", 120},
                     {"probe", {"Canvas/FinishMenu.active", "prefs.UnlockedLvls", "time.scale"}}},
                })}};
  GameRun run = playScenario(scenario);
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(run.errors.empty()) << joined(run.errors);
  auto& p = run.probes;
  EXPECT_EQ(p[10]["Player1/keyScript.keys"], 1);
  EXPECT_EQ(p[120]["Canvas/FinishMenu.active"], true);
  EXPECT_EQ(p[120]["prefs.UnlockedLvls"], 3);
  EXPECT_EQ(p[120]["time.scale"], 0.0);
}

} // namespace
