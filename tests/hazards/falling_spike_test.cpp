#include "game/hazards/fallingSpike.hpp"
#include "tests/hazards/hazard_fixture.hpp"

namespace hazardtest {
namespace {

class Spikes : public Level {
public:
  fallingSpike& spike() { return component<fallingSpike>("Spike"); }
  fallingSpike& dropSpike() { return component<fallingSpike>("DropSpike"); }
  /// The character passes through the spike's trigger below it and moves on.
  void brushTrigger() {
    hover({20, 1});
    frames(2);
    hover({10, 1});
  }
};

TEST_F(Spikes, ItsOwnTriggerReleasesItAfterTheDelayAndRemovesItThreeSecondsLater) {
  spike().speed = 0.5f; // too slow to reach its landing height in time
  brushTrigger();
  frames(40); // 0.8 s
  EXPECT_FALSE(spike().isActivated);
  EXPECT_EQ(object("Spike").transform().position().y, 6.0f);
  frames(15); // 1.1 s
  ASSERT_TRUE(spike().isActivated);
  EXPECT_LT(object("Spike").transform().position().y, 6.0f);
  frames(140); // 3.9 s
  EXPECT_EQ(count("Spike"), 1);
  EXPECT_EQ(count("SpikeBreak"), 0);
  frames(10); // 4.1 s
  EXPECT_EQ(count("Spike"), 0);
  ASSERT_EQ(count("SpikeBreak"), 1);
  EXPECT_GT(named("SpikeBreak")[0]->transform().position().y, 0.6f) << "broken in mid-air";
}

TEST_F(Spikes, EnteringTheTriggerAgainKeepsTheFirstReleaseAndRemoval) {
  spike().speed = 0.5f;
  brushTrigger();
  frames(25); // 0.5 s later the character comes back
  brushTrigger();
  frames(28); // 1.1 s after the first entry
  EXPECT_TRUE(spike().isActivated);
  frames(150); // 4.1 s after the first entry, 3.6 s after the second
  EXPECT_EQ(count("Spike"), 0);
}

TEST_F(Spikes, AZoneReleasesItAtOnceAndItFallsAllTheWayDown) {
  dropSpike().speed = 1; // 5.4 units down: longer than the removal time of a delayed release
  hover({34, 1});
  frames(2);
  EXPECT_TRUE(dropSpike().isActivated);
  frames(225); // 4.5 s
  EXPECT_EQ(count("DropSpike"), 1) << "no 3 s removal";
  frames(100); // 6.5 s: landed at 5.4 s, broken about 0.5 s later
  EXPECT_EQ(count("DropSpike"), 0);
  ASSERT_EQ(spawned("SpikeBreak"), 1);
  EXPECT_LE(firstSeenAt("SpikeBreak").y, 0.6f);
}

TEST_F(Spikes, ALandedSpikeBreaksOnceMoreThanHalfASecondHasBeenCounted) {
  dropSpike().speed = 100; // lands in its first frame of falling
  hover({34, 1});
  int guard = 0;
  while (!dropSpike().canDestroy && ++guard < 10)
    frames(1, kBinaryStep);
  ASSERT_TRUE(dropSpike().canDestroy);
  EXPECT_FALSE(dropSpike().isActivated);
  frames(5, kBinaryStep); // counted 0.125 .. 0.625; 0.5 itself is not more than 0.5
  EXPECT_EQ(count("DropSpike"), 1);
  frames(1, kBinaryStep);
  EXPECT_EQ(count("DropSpike"), 0);
}

} // namespace
} // namespace hazardtest
