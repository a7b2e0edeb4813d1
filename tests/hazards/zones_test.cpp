/*
 * Checks the zones that act on the character when it is inside them: wind that changes the glide,
 * a talk zone that holds the running speed, and teleporters. A test puts the character at an x
 * inside or outside a zone, runs frames so that entry and exit are noticed, then reads the speed,
 * sound or position that results. hover() switches gravity off where the place matters; WindGlide
 * uses place() because the fall itself is measured.
 */
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "game/hazards/freeze.hpp"
#include "game/hazards/playerTP.hpp"
#include "game/hazards/teleporter.hpp"
#include "tests/hazards/hazard_fixture.hpp"

namespace hazardtest {
namespace {

// Wind zones: Wind spans x 78..82, Wind2 81..85, both from y 0 to 12.

struct Glide {
  const char* what;
  float x;
  bool wingHeld;
  float expectedVy; // NAN: falling under gravity, faster than a sinking glide
};

std::ostream& operator<<(std::ostream& os, const Glide& g) { return os << g.what; }

class WindGlide : public Level, public ::testing::WithParamInterface<Glide> {};

TEST_P(WindGlide, LiftsOnlyAGlide) {
  const Glide& g = GetParam();
  hero().gotGlide = true;
  hero().wingpressed = g.wingHeld;
  place({g.x, 6});
  frames(10);
  const float vy = body().velocity().y;
  // NaN equals nothing, itself included, so this row needs isnan and a bound in place of an exact
  // speed.
  if (std::isnan(g.expectedVy))
    EXPECT_LT(vy, -3.0f);
  else
    EXPECT_EQ(vy, g.expectedVy);
}

INSTANTIATE_TEST_SUITE_P(Zones, WindGlide,
                         ::testing::Values(Glide{"gliding in the wind", 79, true, 8},
                                           Glide{"gliding outside", 90, true, -3},
                                           Glide{"falling in the wind", 79, false, NAN}));

class Zones : public Level {};

TEST_F(Zones, LeavingAnyWindZoneRestoresTheSinkingGlide) {
  hero().fallingSpeed = -1;
  hover({79, 6});
  frames(2);
  EXPECT_EQ(hero().fallingSpeed, 8.0f);
  hover({90, 6});
  frames(2);
  // Leaving writes a fixed -3; the value held before entry is not saved.
  EXPECT_EQ(hero().fallingSpeed, -3.0f) << "not the character's own -1";

  hover({81.5f, 6}); // in both
  frames(2);
  hover({84, 6}); // out of Wind, still in Wind2
  frames(2);
  // The exit from Wind writes -3 even though Wind2 still covers x 84 and would have kept 8.
  EXPECT_EQ(hero().fallingSpeed, -3.0f);
}

// The talk zone at x 100.

TEST_F(Zones, TheTalkZoneHoldsTheRunningSpeedByCanMove) {
  freeze& talk = component<freeze>("Talk");
  hero().maxSpeed = 3;
  // The character has not been put into the zone here, so its component writes maxSpeed wherever
  // the character stands.
  frames(1);
  EXPECT_EQ(hero().maxSpeed, 8.0f) << "any speed becomes 8 while the character may move";
  talk.can_move = false;
  frames(1);
  EXPECT_EQ(hero().maxSpeed, 0.0f);
  talk.can_move = true;
  frames(1);
  EXPECT_EQ(hero().maxSpeed, 8.0f);
}

TEST_F(Zones, EveryEntryIntoTheTalkZonePlaysTheVoiceAgain) {
  freeze& talk = component<freeze>("Talk");
  gf::AudioSource& voice = sound("Talk/Voice");
  EXPECT_FALSE(talk.entered);
  hover({100, 1});
  frames(1);
  EXPECT_TRUE(talk.entered);
  EXPECT_TRUE(voice.isPlaying());
  hover({90, 1});
  // Silenced outside the zone, so that a playing voice after the return can only come from the
  // second entry.
  voice.stop();
  frames(2);
  EXPECT_TRUE(talk.entered) << "never cleared";
  hover({100, 1});
  frames(1);
  EXPECT_TRUE(voice.isPlaying());
}

TEST_F(Zones, TheStopRoutineFreesTheCharacterForOneFrameFourSecondsOn) {
  component<freeze>("Talk").can_move = false;
  hover({100, 1});
  std::vector<int> freeFrames;
  for (int i = 0; i < 250; ++i) {
    frames(1);
    if (hero().maxSpeed != 0) freeFrames.push_back(i);
  }
  // The routine's late write of 8 lasts until the zone's next frame puts 0 back.
  ASSERT_EQ(freeFrames.size(), 1u);
  // Four seconds at 0.02 s a frame is frame 200; two frames either way allow for the start and the
  // resume of the routine.
  EXPECT_NEAR(freeFrames[0], 200, 2);
}

// Teleporters: TP1 at 120 sends to 130, which lies in TP2 (sending to 150); TP3 at 160 to 170.

struct Arrival {
  const char* what;
  int dir;
  float x;
};

std::ostream& operator<<(std::ostream& os, const Arrival& a) { return os << a.what; }

class Teleport : public Level, public ::testing::WithParamInterface<Arrival> {};

TEST_P(Teleport, ArrivesAheadOfTheDestinationKeepingItsVelocity) {
  hero().dir = GetParam().dir;
  hover({160, 1});
  body().setVelocity({0, 0.5f});
  frames(1);
  // The arrival is one unit ahead of the destination at 170: 171 for dir 0, 169 for dir 1. The
  // height is exact because the upward velocity has not moved the character yet.
  EXPECT_EQ(object("Player1").transform().position(), gf::Vec3(GetParam().x, 1.5f, 0));
  EXPECT_FLOAT_EQ(body().velocity().y, 0.5f);
  frames(10);
  // Ten frames at 0.5 units per second add 0.1, which gives about 1.6.
  EXPECT_GT(object("Player1").transform().position().y, 1.55f) << "no longer held there";
}

INSTANTIATE_TEST_SUITE_P(Zones, Teleport,
                         ::testing::Values(Arrival{"facing right", 0, 171},
                                           Arrival{"facing left", 1, 169}));

TEST_F(Zones, ADestinationInsideAnotherTeleporterSendsTheCharacterOn) {
  hover({120, 1});
  frames(5);
  // The first jump ends at 131, inside the second teleporter, which sends on to 150 plus one
  // ahead.
  EXPECT_EQ(object("Player1").transform().position(), gf::Vec3(151, 1.5f, 0));
}

TEST_F(Zones, TheDestinationIsReadWhenTheTeleporterIsUsed) {
  // Moved after SetUp has already run a frame, so a position remembered at the start would give
  // 171 instead of 176.
  object("TP3Dest").transform().setPosition({175, 3, 0});
  hover({160, 1});
  frames(1);
  EXPECT_EQ(object("Player1").transform().position(), gf::Vec3(176, 3, 0));
}

TEST_F(Zones, WithoutACharacterTheTeleporterComponentLogsEveryFrame) {
  object("Player1").setTag("Untagged");
  engine.activeScene().createObject("Stray").addComponent<playerTP>();
  // Capturing starts after the component is added, so the three messages belong to the three
  // frames below.
  gf::LogCapture log;
  frames(3);
  EXPECT_EQ(log.count("Player reference not set in playerTP script!"), 3);
}

} // namespace
} // namespace hazardtest
