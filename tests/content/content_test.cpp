#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/content/content_runs.hpp"
#include "tests/support/shipped_scenes.hpp"

namespace {

using nlohmann::json;
using namespace contenttest;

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

/// A rough player for 600 frames: keys pressed and let go, clicks and touches anywhere, drawn
/// from a seeded generator so that a failing run can be replayed.
json randomInput(const std::string& scene, unsigned seed) {
  std::mt19937 random(seed);
  const std::vector<std::string> keys = {"a", "d", "space", "e", "f", "left shift"};
  std::vector<bool> held(keys.size(), false);
  json steps = json::array();
  for (int frame = 1; frame < 600; frame += 1 + static_cast<int>(random() % 8)) {
    const std::size_t k = random() % keys.size();
    held[k] = !held[k];
    steps.push_back({{"frame", frame}, {"key", keys[k]}, {"down", static_cast<bool>(held[k])}});
    if (random() % 4 != 0) continue;
    const int x = static_cast<int>(random() % 1280);
    const int y = static_cast<int>(random() % 720);
    if (random() % 2) {
      steps.push_back({{"frame", frame}, {"mouse", "move"}, {"x", x}, {"y", y}});
      steps.push_back({{"frame", frame}, {"mouse", "down"}, {"button", 0}});
      steps.push_back({{"frame", frame + 1}, {"mouse", "up"}, {"button", 0}});
    } else {
      steps.push_back({{"frame", frame}, {"touch", 1}, {"phase", "down"}, {"x", x}, {"y", y}});
      steps.push_back({{"frame", frame + 2}, {"touch", 1}, {"phase", "up"}});
    }
  }
  steps.push_back({{"frame", 600}, {"key", "d"}, {"down", false}});
  return {{"scene", scene}, {"steps", steps}};
}

class BuildListScene : public ::testing::TestWithParam<std::string> {};

TEST_P(BuildListScene, Plays600FramesOfRandomInputWithoutAnError) {
  const unsigned seed = static_cast<unsigned>(std::hash<std::string>{}(GetParam()));
  const GameRun run = playScenario(randomInput(GetParam(), seed));
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.errors.empty()) << joined(run.errors);
}

INSTANTIATE_TEST_SUITE_P(Content, BuildListScene, ::testing::ValuesIn(buildList()),
                         gftest::SceneCaseName());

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
  EXPECT_EQ(p[5]["Canvas/LvlMenu1/Level2/Button.interactable"], false) << "level 2 is locked";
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

/// The whole campaign as one pair of hands: Play, act 1 and level 1 on the start screen, then
/// each level's recorded run from that level's first frame, and "Next level" on its finish menu.
json campaignRun() {
  json steps = json::array();
  const auto click = [&steps](int frame, int x, int y) {
    steps.push_back({{"frame", frame}, {"mouse", "move"}, {"x", x}, {"y", y}});
    steps.push_back({{"frame", frame}, {"mouse", "down"}, {"button", 0}});
    steps.push_back({{"frame", frame + 1}, {"mouse", "up"}, {"button", 0}});
  };
  const json finished = {"scene.name",
                         "Canvas/FinishMenu/Star1.active",
                         "Canvas/FinishMenu/Star2.active",
                         "Canvas/FinishMenu/Star3.active",
                         "prefs.UnlockedLvls",
                         "prefs.GoldCount"};
  constexpr int kMenuShown = 69;  // frames from a run's last step to its finish menu's probe
  constexpr int kTransition = 62; // frames from "Next level" to the next scene's first frame
  click(2, 640, 400);             // Play
  click(6, 640, 450);             // act 1
  click(10, 310, 390);            // level 1
  int start = 12;
  int next = 0;
  const json entries = buildEntries();
  for (std::size_t index = 1; index < entries.size(); ++index) {
    if (entries[index].at("name").get<std::string>().rfind("level ", 0) != 0) continue;
    const json run = playthrough(
        std::filesystem::path(entries[index].at("path").get<std::string>()).filename().string());
    for (json step : run.at("steps")) {
      step["frame"] = start + step.at("frame").get<int>();
      steps.push_back(step);
    }
    const int probe = start + lastFrame(run) + kMenuShown;
    steps.push_back({{"frame", probe}, {"probe", finished}});
    next = probe + 1;
    click(next, 640, 280); // Next level
    start = next + 1 + kTransition;
  }
  steps.push_back(
      {{"frame", next + 93},
       {"probe",
        {"scene.name", "prefs.UnlockedLvls", "prefs.GoldCount", "Canvas/GoldText/Text.text"}}});
  return {{"scene", "start"}, {"steps", steps}};
}

// From fresh saved progress: Play, act 1, level 1, then each finish menu's "Next level" through
// level 8 into the ending, which shows the gold owned. Each level is left with three stars and
// the unlocked-level mark at its index.
TEST(LevelRun, TheWholeCampaignFromTheStartScreenIntoTheEnding) {
  GameRun run = playScenario(campaignRun());
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(run.errors.empty()) << joined(run.errors);
  std::vector<json> finishes;
  json ending;
  for (const auto& [frame, values] : run.probes) {
    if (values.contains("Canvas/FinishMenu/Star1.active")) finishes.push_back(values);
    if (values["scene.name"] == "ending") ending = values;
  }
  ASSERT_EQ(finishes.size(), 8u);
  for (std::size_t i = 0; i < finishes.size(); ++i) {
    const json& done = finishes[i];
    const int level = static_cast<int>(i) + 1;
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(done["scene.name"], "level " + std::to_string(level));
    for (const char* star : {"Star1", "Star2", "Star3"})
      EXPECT_EQ(done[std::string("Canvas/FinishMenu/") + star + ".active"], true) << star;
    EXPECT_EQ(done["prefs.UnlockedLvls"], level);
    EXPECT_EQ(done["prefs.GoldCount"], 3 * level) << "three gold pieces in each level";
  }
  ASSERT_FALSE(ending.is_null()) << "the ending scene was never reached";
  EXPECT_EQ(ending["prefs.UnlockedLvls"], 8);
  EXPECT_EQ(ending["prefs.GoldCount"], 24);
  EXPECT_EQ(ending["Canvas/GoldText/Text.text"], "24");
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

// Act 1's fourth button opens level 4 once level 3 is finished (UnlockedLvls 3), and not before.
TEST(LevelRun, ActOneOpensLevelFourOnlyOnceLevelThreeIsDone) {
  struct Case {
    int unlocked;
    bool open;
  };
  for (const Case c : {Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE("UnlockedLvls " + std::to_string(c.unlocked));
    const json scenario = {
        {"scene", "start"},
        {"prefs", {{"GoldCount", 5}, {"UnlockedLvls", c.unlocked}}},
        {"steps",
         json::array({
             {{"frame", 2}, {"mouse", "move"}, {"x", 640}, {"y", 400}},
             {{"frame", 3}, {"mouse", "down"}, {"button", 0}},
             {{"frame", 4}, {"mouse", "up"}, {"button", 0}},
             {{"frame", 6}, {"call", "Canvas/LevelSelect/levelSelectionMenuManager.OnClickAct1"}},
             {{"frame", 8},
              {"probe", {"Canvas/LvlMenu1.active", "Canvas/LvlMenu1/Level4/Button.interactable"}}},
             {{"frame", 10}, {"mouse", "move"}, {"x", 970}, {"y", 390}},
             {{"frame", 11}, {"mouse", "down"}, {"button", 0}},
             {{"frame", 12}, {"mouse", "up"}, {"button", 0}},
             {{"frame", 14}, {"probe", {"scene.name"}}},
         })}};
    GameRun run = playScenario(scenario);
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.errors.empty()) << joined(run.errors);
    EXPECT_EQ(run.probes[8]["Canvas/LvlMenu1.active"], true);
    EXPECT_EQ(run.probes[8]["Canvas/LvlMenu1/Level4/Button.interactable"], c.open);
    EXPECT_EQ(run.probes[14]["scene.name"], c.open ? "level 4" : "start");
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
