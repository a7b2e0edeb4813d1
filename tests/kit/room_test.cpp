/*
 * Checks the camera's glide and the switching of rooms in the "rooms" scene. A door at x = 10
 * looks at the side the player enters from, gives the camera a new target x and switches one
 * room's objects on and the other's off, putting them back at their recorded starting positions.
 * Tests either place the hero in the door through enterDoorAt or let it walk there.
 */
#include "game/kit/core/CameraController.hpp"
#include "game/kit/rooms/Room.hpp"
#include "tests/kit/kit_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace kittest {
namespace {

class KitRooms : public KitLevel {
public:
  KitRooms() : KitLevel("rooms") {}
  CameraController& cam() { return get<CameraController>("Main Camera"); }
  gf::Vec3 camera() { return object("Main Camera").transform().position(); }
  bool on(const std::string& path) { return object(path).activeSelf(); }
  /// Walks the player into the door from just outside it, at `x`.
  void enterDoorAt(float at) {
    // The door reacts to a new contact, so the hero first spends two frames clear of it to end an
    // earlier one. Exactly 10 counts as coming from the right.
    place("Hero", {at < 10 ? 8.5f : 11.5f, 0.5f});
    frames(2);
    place("Hero", {at, 0.5f});
    frames(1);
  }
};

TEST_F(KitRooms, TheCameraGlidesTowardXZeroFromTheStartOnTheSmoothingCurve) {
  frames(1);
  // One step of the smoothing from -4 toward 0, smooth time 0.3 s, 0.02 s.
  EXPECT_NEAR(camera().x, -3.96817f, 1e-4f);
  // With omega = 2 / 0.3 = 6.667 and a decay of 0.8753 for this step, the speed is omega * omega *
  // 4 * 0.02 * 0.8753 = 3.112, and the position (-4 - 0.5333) * 0.8753 = -3.968.
  EXPECT_NEAR(cam().velocity.x, 3.11229f, 1e-4f);
  // 3 s, ten times the smooth time.
  frames(150);
  EXPECT_NEAR(camera().x, 0.0f, 1e-3f);
  EXPECT_LE(camera().x, 0.0f) << "critically damped: no overshoot";
  EXPECT_EQ(camera().y, 1.0f);
  EXPECT_EQ(camera().z, -10.0f);
  EXPECT_EQ(cam().velocity.y, 0.0f);
}

using gftest::PrintTo;

struct DoorCase {
  const char* name;
  float at;
  float target;
  bool firstRoomOn;
};

class Doors : public KitRooms, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(Doors, TheSideThePlayerComesFromPicksTheRoom) {
  const DoorCase& c = GetParam();
  frames(1);
  // Without this, the first room would be on before the door is used and the checks would prove
  // nothing.
  if (c.firstRoomOn) enterDoorAt(9.8f); // start from the far room
  enterDoorAt(c.at);
  EXPECT_EQ(cam().currentPosX, c.target);
  EXPECT_EQ(on("Room1/W1"), c.firstRoomOn);
  EXPECT_EQ(on("Room2/W2"), !c.firstRoomOn);
  EXPECT_EQ(on("Room2/W3"), !c.firstRoomOn);
  frames(150);
  EXPECT_NEAR(camera().x, c.target, 1e-2f);
  EXPECT_EQ(camera().y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(KitRooms, Doors,
                         ::testing::Values(DoorCase{"FromTheLeft", 9.8f, 20, false},
                                           DoorCase{"FromTheRight", 10.2f, 0, true},
                                           DoorCase{"ExactlyAtTheDoor", 10.0f, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitRooms, WalkingBackAndForthFlipsBetweenTheRooms) {
  frames(1);
  for (int pass = 0; pass < 4; ++pass) {
    const bool fromLeft = pass % 2 == 0;
    enterDoorAt(fromLeft ? 9.8f : 10.2f);
    EXPECT_EQ(cam().currentPosX, fromLeft ? 20.0f : 0.0f) << "pass " << pass;
    EXPECT_EQ(on("Room2/W2"), fromLeft) << "pass " << pass;
  }
}

TEST_F(KitRooms, ReEnteringPutsEnemiesBackButTheDeadStayDead) {
  frames(30);
  EXPECT_NE(x("Room1/W1"), -5.0f) << "it walked";
  // Kills it while its room is on, so that the return can show what a reset leaves alone: position
  // and active state are restored, health and `dead` are not.
  health("Room1/W1").TakeDamage(2);
  enterDoorAt(9.8f);
  EXPECT_FALSE(on("Room1/W1")) << "switched off at once";
  EXPECT_EQ(x("Room1/W1"), -5.0f);
  frames(30);
  EXPECT_EQ(x("Room1/W1"), -5.0f) << "no patrol while switched off";
  frames(30);
  const float walked = x("Room2/W2");
  EXPECT_NE(walked, 16.0f);
  enterDoorAt(10.2f);
  EXPECT_TRUE(on("Room1/W1"));
  EXPECT_FLOAT_EQ(x("Room1/W1"), -5 + 2 * kStep) << "put back, then one frame of its walk";
  EXPECT_TRUE(health("Room1/W1").dead);
  EXPECT_EQ(health("Room1/W1").currentHealth, 0.0f);
  EXPECT_EQ(x("Room2/W2"), 16.0f) << "the room left is put back too";
}

TEST_F(KitRooms, ThePlayerWalksThroughTheDoorAndTheViewFollowsToTheNextRoom) {
  key("d", true);
  int walked = 0;
  // The bound ends the loop if the door never reacts; the checks below then fail instead of the
  // test hanging.
  for (; cam().currentPosX == 0 && walked < 200; ++walked)
    frames(1);
  key("d", false);
  EXPECT_LT(x("Hero"), 10.0f) << "the door's trigger met from the left";
  EXPECT_TRUE(on("Room2/W2"));
  EXPECT_FALSE(on("Room1/W1"));
  frames(120);
  EXPECT_NEAR(camera().x, 20.0f, 1e-2f);
}

TEST_F(KitRooms, EmptyEntriesKeepTheirPlaceInTheStartingPositions) {
  const Room& room = get<Room>("Room2");
  // Stops here on a wrong size, before the entries are indexed.
  ASSERT_EQ(room.initialPosition.size(), 3u);
  EXPECT_EQ(room.initialPosition[0], (gf::Vec3{16, 0.5f, 0}));
  // The empty entry is recorded as a zero vector. If it were skipped, the third object's position
  // would move to index 1 and a reset would use the wrong one.
  EXPECT_EQ(room.initialPosition[1], gf::Vec3{});
  EXPECT_EQ(room.initialPosition[2], (gf::Vec3{24, 0.5f, 0}));
}

} // namespace
} // namespace kittest
