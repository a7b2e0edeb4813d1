/*
 * Puts two kinds of sky spawner through the same three tests, one table row per kind. start()
 * wakes the inactive spawner, then dropsOver() steps the level and reports the rocks it has not
 * met before, told apart by uid. A changed rate is set before start(), because the first drop
 * comes in the first active frame.
 */
#include <set>

#include "game/hazards/bashableSpikes.hpp"
#include "game/hazards/randomObjfromSky.hpp"
#include "tests/hazards/hazard_fixture.hpp"

namespace hazardtest {
namespace {

struct Spawner {
  const char* name;
  float height;
  float spawnRate;
};

std::ostream& operator<<(std::ostream& os, const Spawner& s) { return os << s.name; }

class SkySpawner : public Level, public ::testing::WithParamInterface<Spawner> {
public:
  /// Runs `n` frames and returns where each rock appeared, in order of appearance.
  std::vector<gf::Vec3> dropsOver(int n) {
    std::vector<gf::Vec3> drops;
    for (int i = 0; i < n; ++i) {
      frames(1);
      for (gf::SceneObject* rock : named("Rock"))
        if (m_seen.insert(rock->uid()).second) drops.push_back(rock->transform().position());
    }
    return drops;
  }
  gf::Component& spawner() { return *object(GetParam().name).components().back(); }
  void setRate(float seconds) {
    // The cast that does not fit the row's component yields null and is skipped.
    if (auto* r = dynamic_cast<randomObjfromSky*>(&spawner())) r->spawnRate = seconds;
    if (auto* b = dynamic_cast<bashableSpikes*>(&spawner())) b->spawnRate = seconds;
  }
  void start() {
    m_seen.insert(object("Rock").uid()); // the fixture's own rock
    object(GetParam().name).setActive(true);
  }

private:
  std::set<std::uint64_t> m_seen;
};

TEST_P(SkySpawner, DropsInItsFirstFrameAndThenOncePerInterval) {
  const Spawner& s = GetParam();
  start();
  const int interval = static_cast<int>(s.spawnRate / kStep);
  // An interval of 1 s is 50 frames, so this runs 103: one for the first drop, then twice up to
  // 51. A fourth drop would need about 150.
  const std::vector<gf::Vec3> drops = dropsOver(2 * interval + 3); // a frame of slack per interval
  ASSERT_EQ(drops.size(), 3u);
  std::set<float> xs;
  for (const gf::Vec3& at : drops) {
    EXPECT_GE(at.x, 56.0f);
    EXPECT_LE(at.x, 64.0f);
    EXPECT_FLOAT_EQ(at.y, s.height);
    xs.insert(at.x);
  }
  EXPECT_EQ(xs.size(), 3u) << "each drop draws its own x";
}

TEST_P(SkySpawner, DropsOncePerFrameWhenTheIntervalIsShorter) {
  setRate(0.001f);
  start();
  // A 0.02 s frame spans twenty such intervals, yet it gives one rock, not twenty.
  EXPECT_EQ(dropsOver(5).size(), 5u);
}

TEST_P(SkySpawner, StopsWhileDisabled) {
  start();
  // Uses up the first-frame drop, so the wait below covers a full interval in which the next would
  // fall due.
  dropsOver(1);
  spawner().setEnabled(false);
  EXPECT_TRUE(dropsOver(static_cast<int>(GetParam().spawnRate / kStep) + 5).empty());
}

// The bashable spikes take their markers the other way round: the range holds all the same.
INSTANTIATE_TEST_SUITE_P(Hazards, SkySpawner,
                         ::testing::Values(Spawner{"SkyRocks", 3, 1}, Spawner{"SkySpikes", 40, 7}));

} // namespace
} // namespace hazardtest
