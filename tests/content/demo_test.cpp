#include <gtest/gtest.h>

#include <string>

#include "tests/content/content_runs.hpp"

namespace {

using namespace contenttest;

/// Key steps: `name` held from `from` to `to`.
void hold(json& steps, const std::string& name, int from, int to) {
  steps.push_back({{"frame", from}, {"key", name}, {"down", true}});
  steps.push_back({{"frame", to}, {"key", name}, {"down", false}});
}

json probe(int frame) {
  return {{"frame", frame},
          {"probe",
           {"scene.name", "scene.objectCount", "Hero.position", "Main Camera.position",
            "Main Camera/Camera.orthographicSize", "Cameras/Range/VirtualCamera.priority",
            "Cameras/Follow/VirtualCamera.priority"}}};
}

// The hero runs right over the slopes (jumping with Space, which must not press the screen's
// button), into the range, where the fixed wide room camera takes over from the one following
// it; the gunner fires three bullets, which end by themselves; back out, the view follows the
// hero again.
TEST(Demo, TheRangeHasItsRoomCameraAndItsGunnersBulletsEnd) {
  json steps = json::array();
  hold(steps, "d", 0, 330);
  for (int jump = 95; jump <= 295; jump += 40)
    hold(steps, "space", jump, jump + 2);
  steps.push_back(probe(60));
  steps.push_back(probe(340));
  for (int shot = 350; shot < 380; shot += 10)
    hold(steps, "left ctrl", shot, shot + 1);
  steps.push_back(probe(380));
  steps.push_back(probe(500));
  hold(steps, "a", 510, 910);
  steps.push_back(probe(960));
  const GameRun run = playScenario({{"scene", "demo"}, {"steps", steps}});
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(run.errors.empty()) << joined(run.errors);
  for (const auto& [frame, values] : run.probes)
    EXPECT_EQ(values["scene.name"], "demo") << "frame " << frame;

  const auto followsTheHero = [&](int frame) {
    const json& at = run.probes.at(frame);
    EXPECT_EQ(at["Cameras/Follow/VirtualCamera.priority"], 10) << "frame " << frame;
    EXPECT_EQ(at["Cameras/Range/VirtualCamera.priority"], 0) << "frame " << frame;
    EXPECT_NEAR(at["Main Camera.position"][0].get<double>(), at["Hero.position"][0].get<double>(),
                1e-3)
        << "frame " << frame;
    EXPECT_NEAR(at["Main Camera/Camera.orthographicSize"].get<double>(), 6.5, 1e-3);
  };
  followsTheHero(60);

  const json& range = run.probes.at(340);
  EXPECT_GT(range["Hero.position"][0].get<double>(), 24);
  EXPECT_EQ(range["Cameras/Range/VirtualCamera.priority"], 10);
  EXPECT_EQ(range["Cameras/Follow/VirtualCamera.priority"], 0);
  EXPECT_NEAR(range["Main Camera.position"][0].get<double>(), 35.5, 1e-3);
  EXPECT_NEAR(range["Main Camera/Camera.orthographicSize"].get<double>(), 9, 1e-3);

  const int before = range["scene.objectCount"].get<int>();
  EXPECT_EQ(run.probes.at(380)["scene.objectCount"].get<int>(), before + 3);
  EXPECT_EQ(run.probes.at(500)["scene.objectCount"].get<int>(), before);

  EXPECT_LT(run.probes.at(960)["Hero.position"][0].get<double>(), 20);
  followsTheHero(960);
}

} // namespace
