/*
 * Checks that the camera holder and the moon follow the character, and that a shake leaves the
 * holder alone. The holder carries the followed position and its child camera the shake offset, so
 * one is read in world space and the other locally. Each case starts after one frame, with the
 * character at (3, 2).
 */
#include "engine/animation/animation_controller.hpp"
#include "engine/render/camera.hpp"
#include "game/camera/shake.hpp"
#include "tests/camera/camera_fixture.hpp"

namespace cameratest {
namespace {

class Follow : public Level {
public:
  void SetUp() override { frames(1); }
};

TEST_F(Follow, TheViewIsCentredOneUnitBelowTheCharacterWhereverItGoes) {
  for (gf::Vec2 to : {gf::Vec2{-7, 4}, gf::Vec2{12.5f, -3}, gf::Vec2{0, 0}}) {
    SCOPED_TRACE(testing::Message() << "character at " << to.x << ", " << to.y);
    place(to);
    frames(1);
    expectNear(at("CameraHolder"), {to.x, to.y - 1, -10});
    // What the player sees: the character a tenth of the view above its centre (half height 5).
    const gf::Camera& camera = *gf::Camera::main(engine);
    const gf::Vec3 seen = camera.worldToViewportPoint(at("Player1"));
    EXPECT_NEAR(seen.x, 0.5f, 1e-5f);
    EXPECT_NEAR(seen.y, 0.6f, 1e-5f);
  }
}

TEST_F(Follow, TheMoonKeepsItsOffsetFromTheCharacterAndItsOwnDepth) {
  place({-7, 4});
  frames(1);
  // The moon starts at (−2, 6) for a character at (3, 2), an offset of (−5, 4). Added to (−7, 4)
  // this gives (−12, 8).
  expectNear(at("Moon"), {-12, 8, 30});
}

TEST_F(Follow, WithoutACharacterTheFollowersStayWhereTheyAre) {
  engine.activeScene().destroy(object("Player1"));
  frames(2);
  // Both places are those belonging to the character's start at (3, 2).
  expectNear(at("CameraHolder"), {3, 1, -10});
  expectNear(at("Moon"), {-2, 6, 30});
}

TEST_F(Follow, CamShakePlaysTheShakeClipOnTheCameraAndSettlesBack) {
  shake* found = shake::find(engine);
  ASSERT_EQ(found, object("CameraHolder/Main Camera").getComponent<shake>());
  auto& anim = get<gf::AnimationController>("CameraHolder/Main Camera");

  found->camShake();
  frames(4);
  EXPECT_EQ(anim.currentStateInfo().name, "shake");
  const gf::Vec3 offset = local("CameraHolder/Main Camera");
  // Summing both axes lets the check pass when the clip moves the camera along just one of them at
  // this moment.
  EXPECT_GT(std::abs(offset.x) + std::abs(offset.y), 0.05f);
  expectNear(at("CameraHolder"), {3, 1, -10}); // the follower's place is untouched

  frames(20);
  EXPECT_EQ(anim.currentStateInfo().name, "still");
  expectNear(local("CameraHolder/Main Camera"), {0, 0, 0});
}

} // namespace
} // namespace cameratest
