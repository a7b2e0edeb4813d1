/*
 * Tests a platform that moves from marker to marker by its transform, without physics. Each frame
 * it may turn to the next marker, if it is close enough to the current one, and then takes a step
 * of speed times frame time. With the default speed of 2 and frames of 0.02 s that step is 0.04.
 * The tests cover a full loop and the edge cases of one marker, a start beside a marker and no
 * markers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/platforms/waypoints.hpp"

namespace {

constexpr float kFrame = 0.02f;

/// A platform with a loop of markers, built in code: it moves by its transform alone.
class Loop : public ::testing::Test {
public:
  waypoints& platform(gf::Vec3 at, std::vector<gf::Vec2> markers, float speed = 2) {
    gf::Scene& scene = engine.activeScene();
    gf::SceneObject& o = scene.createObject("Platform");
    o.transform().setPosition(at);
    auto& w = o.addComponent<waypoints>();
    w.speed = speed;
    for (std::size_t i = 0; i < markers.size(); ++i) {
      gf::SceneObject& m = scene.createObject("Marker" + std::to_string(i));
      // Markers lie at depth 3, so a platform that copied their z would be noticed: the tests
      // expect it to be at 0.
      m.transform().setPosition(gf::Vec3(markers[i], 3));
      w.waypoint.emplace_back(m);
    }
    return w;
  }
  gf::Vec3 where(const waypoints& w) { return w.transform().position(); }

  gf::Engine engine;
};

TEST_F(Loop, VisitsTheMarkersInOrderAroundTheLoopWithoutPassingAny) {
  waypoints& w = platform({2, 0, 5}, {{0, 0}, {4, 0}, {4, 4}});
  std::vector<int> visits;
  float nearest = 1e9f;
  for (int i = 0; i < 1500; ++i) {
    const int before = w.currentWaypointIndex;
    engine.runFrame(kFrame);
    // Records the index after each change. The first target is marker 0, so the first entry is 1
    // and marker 0 itself appears only after a full round.
    if (w.currentWaypointIndex != before) visits.push_back(w.currentWaypointIndex);
    const gf::Vec2 m = w.waypoint[w.currentWaypointIndex]->transform().position().xy();
    nearest = std::min(nearest, gf::Vec2::distance(m, where(w).xy()));
    // The platform was created at z 5, so its first move already brings it to 0.
    ASSERT_EQ(where(w).z, 0.0f);
  }
  ASSERT_GE(visits.size(), 6u);
  EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 6),
            (std::vector<int>{1, 2, 0, 1, 2, 0}));
  // It turns once within 0.5 of a marker, so it stops short of each by up to one frame's step.
  EXPECT_GT(nearest, waypoints::kArrivalDistance - 2 * kFrame - 1e-4f);
}

TEST_F(Loop, WithOneMarkerItGoesThereAndStays) {
  waypoints& w = platform({3, 0, 0}, {{0, 0}});
  engine.runFrame(kFrame);
  EXPECT_NEAR(where(w).x, 3 - 2 * kFrame, 1e-5f);
  for (int i = 0; i < 200; ++i) {
    engine.runFrame(kFrame);
    // The next index wraps round to 0, so the platform keeps its target and goes all the way
    // instead of stopping 0.5 short.
    ASSERT_EQ(w.currentWaypointIndex, 0);
  }
  EXPECT_EQ(where(w), gf::Vec3(0, 0, 0));
}

TEST_F(Loop, StartingBesideTheFirstMarkerItTurnsToTheSecondInItsFirstFrame) {
  // The start is 0.4 from the first marker, within the arrival distance of 0.5. The second marker
  // is straight above, so a step toward it changes y alone.
  waypoints& w = platform({0.4f, 0, 0}, {{0, 0}, {0.4f, 10}});
  engine.runFrame(kFrame);
  EXPECT_EQ(w.currentWaypointIndex, 1);
  EXPECT_NEAR(where(w).x, 0.4f, 1e-6f);
  EXPECT_NEAR(where(w).y, 2 * kFrame, 1e-6f) << "one frame's step toward the second marker";
}

TEST_F(Loop, AnEmptyLoopIsReportedAndStandsStill) {
  waypoints& w = platform({1, 2, 0}, {});
  gf::LogCapture log;
  engine.runFrame(kFrame);
  EXPECT_TRUE(log.contains("Platform/waypoints: no marker at index 0 of 0"));
  // The frame is reported and skipped without reading a marker, and the position is left
  // untouched.
  EXPECT_EQ(where(w), gf::Vec3(1, 2, 0));
}

} // namespace
