#pragma once

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_gladefall.hpp"
#include "tests/support/scene_json.hpp"

// Runs of the shipped content through the game executable, headless, each on saved progress
// of its own.
namespace contenttest {

using nlohmann::json;

inline json readJson(const std::string& path) {
  std::ifstream in(path);
  return json::parse(in);
}

inline std::string readText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The build list's entries (name and path), in build order.
inline json buildEntries() {
  return readJson(std::string(GLADEFALL_SOURCE_DIR) + "/content/project.json").at("scenes");
}

/// The names of the build list, in build order.
inline std::vector<std::string> buildList() {
  std::vector<std::string> names;
  for (const json& entry : buildEntries())
    names.push_back(entry.at("name").get<std::string>());
  return names;
}

/// The error lines of a log.
inline std::vector<std::string> errorLines(const std::string& log) {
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
inline GameRun play(const std::string& args) {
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

inline std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

/// Runs the game headless on `scenario`, written to a file of its own.
inline GameRun playScenario(const json& scenario) {
  gf::test::TempDir dir;
  const std::string script = (dir.path() / "scenario.json").string();
  std::ofstream(script) << scenario.dump();
  return play("--script " + script);
}

/// The recorded run of the level whose scene file is `fileName` ("level1.json").
inline json playthrough(const std::string& fileName) {
  return readJson(std::string(GLADEFALL_SOURCE_DIR) + "/tests/playthroughs/" + fileName);
}

/// The frame of a run's last step.
inline int lastFrame(const json& run) {
  int last = 0;
  for (const json& step : run.at("steps"))
    last = std::max(last, step.at("frame").get<int>());
  return last;
}

/// The distance between two probed positions, in the xy plane.
inline double distance(const json& a, const json& b) {
  return std::hypot(a[0].get<double>() - b[0].get<double>(),
                    a[1].get<double>() - b[1].get<double>());
}

} // namespace contenttest
