#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/content/content_runs.hpp"
#include "tests/support/shipped_scenes.hpp"

namespace {

using nlohmann::json;
using namespace contenttest;

const std::filesystem::path kPlaythroughs =
    std::filesystem::path(GLADEFALL_SOURCE_DIR) / "tests" / "playthroughs";

constexpr int kFramesPerSecond = 60;

/// The recorded runs, by file name.
std::vector<std::string> playthroughs() {
  std::vector<std::string> names;
  if (std::filesystem::is_directory(kPlaythroughs))
    for (const auto& entry : std::filesystem::directory_iterator(kPlaythroughs))
      if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

/// The build index of the scene whose file has `fileName`, or -1.
int buildIndexOfFile(const std::string& fileName) {
  const json entries = buildEntries();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (std::filesystem::path(entries[i].at("path").get<std::string>()).filename() == fileName)
      return static_cast<int>(i);
  return -1;
}

/// A player's input: what a recording may hold besides the frame.
bool isInputStep(const json& step) {
  static const std::set<std::string> kInput = {"key", "touch", "mouse", "gamepad"};
  static const std::set<std::string> kDetail = {"frame",  "down", "phase", "x",         "y",
                                                "button", "axis", "value", "connected", "name"};
  int kinds = 0;
  for (const auto& [key, value] : step.items()) {
    if (kInput.count(key)) {
      ++kinds;
    } else if (!kDetail.count(key)) {
      return false;
    }
  }
  // "value" belongs to a gamepad axis, never to a set step.
  return kinds == 1 && (!step.contains("value") || step.contains("gamepad"));
}

// A level without a recorded run that finishes it is not done.
TEST(Playthroughs, EveryLevelOfTheBuildListHasARecordedRun) {
  const std::vector<std::string> runs = playthroughs();
  int levels = 0;
  for (const json& entry : buildEntries()) {
    if (entry.at("name").get<std::string>().rfind("level ", 0) != 0) continue;
    ++levels;
    const std::string file =
        std::filesystem::path(entry.at("path").get<std::string>()).filename().string();
    EXPECT_NE(std::find(runs.begin(), runs.end(), file), runs.end())
        << entry.at("name") << " has no tests/playthroughs/" << file;
  }
  EXPECT_EQ(levels, 8);
}

class Playthrough : public ::testing::TestWithParam<std::string> {};

// A recording is the player's hands only: no saved progress, no set or call steps, no probes.
TEST_P(Playthrough, HoldsOnlyInputForALevelOfTheBuildList) {
  const json run = playthrough(GetParam());
  for (const auto& [key, value] : run.items())
    EXPECT_TRUE(key == "scene" || key == "steps") << "top-level key " << key;
  for (const json& step : run.at("steps"))
    EXPECT_TRUE(isInputStep(step)) << step.dump();
  const int index = buildIndexOfFile(GetParam());
  ASSERT_GE(index, 1) << GetParam() << " names no level file of the build list";
  EXPECT_EQ(run.at("scene"), buildList()[index]);
}

// From fresh saved progress the recorded hands finish the level: the door's menu shows three
// stars and the unlocked-level mark reaches the level's build index. A level is a real level:
// even hands that know it are not through the door before 45 seconds.
TEST_P(Playthrough, FinishesTheLevelWithThreeStarsFromFreshProgressAfter45Seconds) {
  json run = playthrough(GetParam());
  const int index = buildIndexOfFile(GetParam());
  ASSERT_GE(index, 1);
  const int early = 45 * kFramesPerSecond;
  const int end = lastFrame(run) + kFramesPerSecond; // the menu's stars are given a second to show
  ASSERT_GT(end, early) << "the run ends before 45 seconds";
  run["steps"].push_back({{"frame", early}, {"probe", {"Canvas/FinishMenu.active"}}});
  run["steps"].push_back({{"frame", end},
                          {"probe",
                           {"scene.name", "Canvas/FinishMenu.active",
                            "Canvas/FinishMenu/Star1.active", "Canvas/FinishMenu/Star2.active",
                            "Canvas/FinishMenu/Star3.active", "prefs.UnlockedLvls"}}});
  GameRun result = playScenario(run);
  ASSERT_EQ(result.status, 0);
  EXPECT_TRUE(result.errors.empty()) << joined(result.errors);
  EXPECT_EQ(result.probes[early]["Canvas/FinishMenu.active"], false) << "through before 45 s";
  const json& done = result.probes[end];
  EXPECT_EQ(done["scene.name"], buildList()[index]);
  EXPECT_EQ(done["Canvas/FinishMenu.active"], true);
  for (const char* star : {"Star1", "Star2", "Star3"})
    EXPECT_EQ(done[std::string("Canvas/FinishMenu/") + star + ".active"], true) << star;
  EXPECT_EQ(done["prefs.UnlockedLvls"], index);
}

INSTANTIATE_TEST_SUITE_P(Content, Playthrough, ::testing::ValuesIn(playthroughs()),
                         [](const auto& info) {
                           return std::filesystem::path(info.param).stem().string();
                         });

/// The levels that must ask for more than running right: every level after the first.
std::vector<std::string> levelsAfterTheFirst() {
  std::vector<std::string> names;
  for (const std::string& name : gftest::shippedLevels())
    if (name != "level 1") names.push_back(name);
  return names;
}

class SteadyBeat : public ::testing::TestWithParam<std::string> {};

// Holding right and jumping on any steady beat for 90 seconds never opens the door's menu: each
// level asks for the ability it teaches.
TEST_P(SteadyBeat, HoldingRightAndJumpingDoesNotFinishTheLevel) {
  const int length = 90 * kFramesPerSecond;
  for (const int beat : {12, 20, 30, 45, 60, 90}) {
    SCOPED_TRACE("a jump every " + std::to_string(beat) + " frames");
    json steps = json::array({{{"frame", 5}, {"key", "d"}, {"down", true}}});
    for (int frame = 10; frame < length; frame += beat) {
      steps.push_back({{"frame", frame}, {"key", "space"}, {"down", true}});
      steps.push_back({{"frame", frame + 2}, {"key", "space"}, {"down", false}});
    }
    for (int frame = 5 * kFramesPerSecond; frame <= length; frame += 5 * kFramesPerSecond)
      steps.push_back({{"frame", frame}, {"probe", {"Canvas/FinishMenu.active"}}});
    std::stable_sort(steps.begin(), steps.end(), [](const json& a, const json& b) {
      return a.at("frame").get<int>() < b.at("frame").get<int>();
    });
    GameRun result = playScenario({{"scene", GetParam()}, {"steps", steps}});
    ASSERT_EQ(result.status, 0);
    ASSERT_FALSE(result.probes.empty());
    for (const auto& [frame, values] : result.probes)
      ASSERT_EQ(values["Canvas/FinishMenu.active"], false) << "finished by frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Content, SteadyBeat, ::testing::ValuesIn(levelsAfterTheFirst()),
                         gftest::SceneCaseName());

} // namespace
