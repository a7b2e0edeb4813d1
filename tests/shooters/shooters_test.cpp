/*
 * Checks when and where two shooters of the Range scene release their copies, by running an exact
 * number of frames and counting the live ones. Both are disabled in the scene, so each test
 * enables its own first and its frame counts run from that moment.
 */
#include "engine/render/camera_shake.hpp"
#include "game/enemies/laser.hpp"
#include "game/enemies/laserFly.hpp"
#include "tests/shooters/shooters_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace shooterstest {
namespace {

// Frames of 1/32 s add up exactly: 0.5 s is 16 of them.
constexpr float kFrame = 1.0f / 32;

class Laser : public Range {
public:
  laser& gun() { return part<laser>("Laser"); }
  std::size_t shakes() { return gf::CameraShaker::of(engine).activeCount(); }
};

// The wait must be exceeded, not just reached: after 16 frames exactly 0.5 s has passed and
// nothing fires, so the first Beam comes on frame 17 and the fifth on frame 21.
TEST_F(Laser, FiresABurstOfFiveOneAFrameWhenMoreThanItsTimeHasPassedAndShakes) {
  gun().setEnabled(true);
  frames(16, kFrame); // 0.5 s: not more than `time`
  EXPECT_EQ(count("Beam"), 0);
  EXPECT_EQ(shakes(), 0u);

  for (int shot = 1; shot <= 5; ++shot) {
    frames(1, kFrame);
    EXPECT_EQ(count("Beam"), shot);
  }
  EXPECT_GE(shakes(), 1u);
  engine.activeScene().forEachObject([&](gf::SceneObject& o) {
    if (o.name() != "Beam" || !o.activeInHierarchy()) return;
    EXPECT_EQ(o.transform().position(), gf::Vec3(41, 10.5f, 0));
    EXPECT_EQ(o.transform().rotation(), gf::Quat());
  });

  // The wait counts from the burst's first shot, not its last: frame 33 is still quiet and frame
  // 34 opens the next burst.
  frames(12, kFrame); // 16 frames since the burst began
  EXPECT_EQ(count("Beam"), 5);
  frames(1, kFrame);
  EXPECT_EQ(count("Beam"), 6);
}

TEST_F(Laser, BurstsOverlapWhenTheTimeIsShorterThanFiveFrames) {
  gun().time = 0;
  gun().setEnabled(true);
  // A burst starts every frame and fires in its first five: 1, 2, ... 5 bursts at once.
  for (int total : {1, 3, 6, 10, 15, 20, 25}) {
    frames(1, kFrame);
    EXPECT_EQ(count("Beam"), total);
  }
}

class LaserFly : public Range {
public:
  laserFly& fly() { return part<laserFly>("LaserFly"); }
};

TEST_F(LaserFly, SpawnsAtOnceAndThenEverySpawnIntervalWhereItStands) {
  fly().setEnabled(true);
  frames(1, kFrame);
  ASSERT_EQ(count("Spore"), 1);
  EXPECT_EQ(only("Spore").transform().position(), gf::Vec3(50, 10, 0));

  // Moving it between spawns shows that the position is read at each spawn: only the second and
  // third Spore appear at (55, 12).
  object("LaserFly").transform().setPosition({55, 12, 0});
  frames(15, kFrame);
  EXPECT_EQ(count("Spore"), 1);
  // Unlike the laser, reaching exactly 0.5 s is enough here.
  frames(1, kFrame); // 0.5 s after the first
  EXPECT_EQ(count("Spore"), 2);
  frames(16, kFrame);
  EXPECT_EQ(count("Spore"), 3);
  int moved = 0;
  engine.activeScene().forEachObject([&](gf::SceneObject& o) {
    if (o.name() == "Spore" && o.transform().position() == gf::Vec3(55, 12, 0)) ++moved;
  });
  EXPECT_EQ(moved, 2);
}

struct MirrorCase {
  float dx; // from the player
  float scaleX;
};
void PrintTo(const MirrorCase& c, std::ostream* os) { *os << "dx " << c.dx; }

class LaserFlyMirror : public LaserFly, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(LaserFlyMirror, MirrorsItselfWhenRightOfThePlayer) {
  fly().setEnabled(true);
  const gf::Vec3 hero = object("Player1").transform().position();
  // This scale differs from both outcomes on every axis, so the check shows the whole scale being
  // replaced, not just the sign of x flipped.
  object("LaserFly").transform().setLocalScale({3, 2, 2});
  object("LaserFly").transform().setPosition({hero.x + GetParam().dx, 10, 0});
  frames(1);
  EXPECT_EQ(object("LaserFly").transform().localScale(), gf::Vec3(GetParam().scaleX, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Side, LaserFlyMirror,
                         ::testing::Values(MirrorCase{5, -1}, MirrorCase{0.01f, -1},
                                           MirrorCase{0, 1}, MirrorCase{-5, 1}));

} // namespace
} // namespace shooterstest
