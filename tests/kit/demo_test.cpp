#include "engine/core/log.hpp"
#include "game/kit/core/CameraController.hpp"
#include "tests/kit/kit_fixture.hpp"

namespace kittest {
namespace {

// The kit's sample level: two rooms, the kit player, an enemy of each kind and every trap.
class KitDemo : public KitLevel {
public:
  KitDemo() : KitLevel("demo", contentDir() / "scenes" / "kit_rooms.json") {}
  gf::LogCapture log;
};

TEST_F(KitDemo, ThePlayerFightsThroughTheFirstRoomAndPassesTheDoor) {
  frames(15);
  // Three fireballs at the melee enemy patrolling ahead.
  for (int shot = 0; shot < 3; ++shot) {
    mouseButton(true);
    frames(1);
    mouseButton(false);
    frames(60);
  }
  EXPECT_TRUE(health("Room1/Patrol/Brute").dead);
  // Jump over the fire trap and walk to the door.
  key("d", true);
  int walked = 0;
  for (; get<CameraController>("Main Camera").currentPosX == 0 && walked < 600; ++walked) {
    key("space", x("Player") > -4.5f && x("Player") < -3);
    frames(1);
  }
  key("d", false);
  key("space", false);
  EXPECT_EQ(get<CameraController>("Main Camera").currentPosX, 20.0f);
  EXPECT_TRUE(object("Room2/Archer").activeSelf());
  EXPECT_FALSE(object("Room1/Patrol").activeSelf());
  EXPECT_FALSE(object("Room1/Heart").activeSelf()) << "picked up on the way";
  EXPECT_EQ(health("Player").currentHealth, 3.0f) << "the fire jumped, the enemy dead in time";
  frames(100);
  EXPECT_NEAR(object("Main Camera").transform().position().x, 20.0f, 0.05f);
  for (const auto& line : log.lines())
    EXPECT_NE(line.level, gf::LogLevel::Error) << line.text;
}

} // namespace
} // namespace kittest
