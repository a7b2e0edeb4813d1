/*
 * Moves bodies in and out of one trigger zone and checks its three separate reactions: the sounds,
 * the `entered` flag and the events counted by the probe. Sounds and flag react to any body, while
 * the events also depend on the tag and on whether a one-shot event is spent. Tests go through
 * move(), which silences both sounds before the body changes place.
 */
#include "engine/audio/audio_source.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/camera/TriggerZone.hpp"
#include "tests/camera/camera_fixture.hpp"

namespace cameratest {
namespace {

constexpr gf::Vec2 kInside{20, 0};
constexpr gf::Vec2 kOutside{40, 0};

class Zone : public Level {
public:
  void SetUp() override { frames(1); }
  TriggerZone& zone() { return get<TriggerZone>("Zone"); }
  // An entry event adds 1 and an exit event adds 100, so one number tells both counts: 101 is one
  // of each.
  int count() { return get<zoneProbe>("Probe").count; }
  gf::AudioSource& enterSound() { return sound("Zone/EnterSound"); }
  gf::AudioSource& exitSound() { return sound("Zone/ExitSound"); }

  /// Puts `who` at `where` and runs two frames; the sounds are stopped first, so a sound that
  /// plays afterwards was played by this move.
  void move(const std::string& who, gf::Vec2 where) {
    enterSound().stop();
    exitSound().stop();
    auto& b = get<gf::RigidBody>(who);
    b.setPosition(where);
    // Leftover speed, such as from falling, would otherwise carry the body on from its new place.
    b.setVelocity({0, 0});
    frames(2);
  }
};

TEST_F(Zone, OneShotEventsFireOnTheFirstEntryAndExitButSoundsOnEveryOne) {
  move("Player1", kInside);
  EXPECT_EQ(count(), 1);
  EXPECT_TRUE(zone().entered);
  EXPECT_TRUE(enterSound().isPlaying());
  EXPECT_FALSE(exitSound().isPlaying());

  move("Player1", kOutside);
  EXPECT_EQ(count(), 101);
  EXPECT_FALSE(zone().entered);
  EXPECT_TRUE(exitSound().isPlaying());

  move("Player1", kInside);
  move("Player1", kOutside);
  EXPECT_EQ(count(), 101) << "both events are spent";
  EXPECT_TRUE(exitSound().isPlaying());
  move("Player1", kInside);
  EXPECT_TRUE(enterSound().isPlaying());
  EXPECT_TRUE(zone().entered);
}

TEST_F(Zone, AnObjectWithoutTheTagSoundsTheZoneButLeavesTheEventsArmed) {
  move("Ball", kInside);
  EXPECT_TRUE(enterSound().isPlaying());
  EXPECT_TRUE(zone().entered);
  move("Ball", kOutside);
  EXPECT_TRUE(exitSound().isPlaying());
  EXPECT_FALSE(zone().entered);
  EXPECT_EQ(count(), 0);

  // The ball's visit did not spend the one-shot entry event, so the player's first entry still
  // fires it.
  move("Player1", kInside);
  EXPECT_EQ(count(), 1);
}

// `entered` is a single flag written on entry and exit, not a tally of the bodies inside.
TEST_F(Zone, TheFlagFollowsTheLastContactWhoeverItWas) {
  move("Player1", kInside);
  move("Ball", kInside);
  move("Ball", kOutside);
  EXPECT_FALSE(zone().entered) << "the player is still inside, but the ball left last";
}

TEST_F(Zone, WithoutOneShotOrTagEveryContactFiresItsEvent) {
  zone().oneShot = false;
  zone().collisionTag.clear();
  for (int round = 0; round < 2; ++round) {
    move("Ball", kInside);
    move("Ball", kOutside);
  }
  move("Player1", kInside);
  // Three entries and two exits: 3 * 1 + 2 * 100.
  EXPECT_EQ(count(), 203);
}

TEST_F(Zone, AMissingEntrySoundStopsTheEntryStepEventsIncluded) {
  // The entry step ends before it sets the flag or fires the event. The exit step does not depend
  // on it and still adds its 100.
  zone().enter = nullptr;
  move("Player1", kInside);
  EXPECT_EQ(count(), 0);
  EXPECT_FALSE(zone().entered);
  move("Player1", kOutside);
  EXPECT_EQ(count(), 100) << "the exit has its sound";
}

} // namespace
} // namespace cameratest
