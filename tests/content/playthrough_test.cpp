#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/content/content_runs.hpp"

namespace {

using nlohmann::json;
using namespace contenttest;

const std::filesystem::path kPlaythroughs =
    std::filesystem::path(GLADEFALL_SOURCE_DIR) / "tests" / "playthroughs";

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
  const json run = readJson((kPlaythroughs / GetParam()).string());
  for (const auto& [key, value] : run.items())
    EXPECT_TRUE(key == "scene" || key == "steps") << "top-level key " << key;
  for (const json& step : run.at("steps"))
    EXPECT_TRUE(isInputStep(step)) << step.dump();
  const int index = buildIndexOfFile(GetParam());
  ASSERT_GE(index, 1) << GetParam() << " names no level file of the build list";
  EXPECT_EQ(run.at("scene"), buildList()[index]);
}

// From fresh saved progress the recorded hands finish the level: the door's menu shows three
// stars and the unlocked-level mark reaches the level's build index.
TEST_P(Playthrough, FinishesTheLevelWithThreeStarsFromFreshProgress) {
  json run = readJson((kPlaythroughs / GetParam()).string());
  const int index = buildIndexOfFile(GetParam());
  ASSERT_GE(index, 1);
  int last = 0;
  for (const json& step : run.at("steps"))
    last = std::max(last, step.at("frame").get<int>());
  const int end = last + 60; // the menu's stars are given a second to show
  run["steps"].push_back({{"frame", end},
                          {"probe",
                           {"scene.name", "Canvas/FinishMenu.active",
                            "Canvas/FinishMenu/Star1.active", "Canvas/FinishMenu/Star2.active",
                            "Canvas/FinishMenu/Star3.active", "prefs.UnlockedLvls"}}});
  GameRun result = playScenario(run);
  ASSERT_EQ(result.status, 0);
  EXPECT_TRUE(result.errors.empty()) << joined(result.errors);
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

} // namespace
