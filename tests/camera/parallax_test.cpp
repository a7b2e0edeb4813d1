/*
 * Runs frames on two small levels and checks where background layers come to rest. In the Parallax
 * tests, layers move by a share of each horizontal camera step, and the camera is steered by
 * placing the character. In the MenuLayers tests, a layer drifts toward a spot set by the pointer.
 * Both fixtures spend one frame in SetUp, so moves made by a test are measured from a started
 * level.
 */
#include "engine/input/input.hpp"
#include "game/camera/MenuParallax.hpp"
#include "tests/camera/camera_fixture.hpp"

namespace cameratest {
namespace {

class Parallax : public Level {
public:
  void SetUp() override { frames(1); }
};

TEST_F(Parallax, LayersFollowTheirShareOfTheCamerasStepsFromItsStart) {
  // The view began where the character is, so the first frame reports nothing.
  expectNear(local("Background/Layer-0"), {1, 2, 0});
  expectNear(local("Background/Layer-2"), {-3, 1, 0});

  place({5, 2}); // the camera steps +2
  frames(1);
  // Layer-0 takes a quarter of the step and Layer-2 the whole: +2 gives 1 + 0.5 and -3 + 2. The
  // step of -4 below continues from there, giving 1.5 - 1 and -1 - 4.
  expectNear(local("Background/Layer-0"), {1.5f, 2, 0});
  expectNear(local("Background/Layer-2"), {-1, 1, 0});
  expectNear(local("Background/Sign"), {5, 0, 0});

  place({1, 2}); // and -4
  frames(1);
  expectNear(local("Background/Layer-0"), {0.5f, 2, 0});
  expectNear(local("Background/Layer-2"), {-5, 1, 0});
}

TEST_F(Parallax, AVerticalCameraMoveMovesNoLayer) {
  place({3, 12});
  frames(2);
  expectNear(at("CameraHolder"), {3, 11, -10});
  expectNear(local("Background/Layer-0"), {1, 2, 0});
  expectNear(local("Background/Layer-2"), {-3, 1, 0});
}

TEST_F(Parallax, LayerChildrenAreNamedByTheirIndexOthersKeepTheirNames) {
  const auto& children = object("Background").transform().children();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0]->object().name(), "Layer-0");
  // The number is the child's index, not a count of layers: Sign takes up index 1, so the next
  // layer is Layer-2.
  EXPECT_EQ(children[1]->object().name(), "Sign");
  EXPECT_EQ(children[2]->object().name(), "Layer-2");
}

TEST_F(Parallax, ADestroyedBackgroundIsNoLongerTold) {
  engine.activeScene().destroy(object("Background"));
  frames(1);
  place({9, 2});
  frames(1); // reaching the dead background would be a use after free
  expectNear(at("CameraHolder"), {9, 1, -10});
}

class MenuLayers : public Level {
public:
  MenuLayers() : Level("menu") {}
  void SetUp() override { frames(1); }
  // The layer nears its goal gradually, so it needs many frames to come within the 1e-3 tolerance.
  void settle() { frames(300); }
};

TEST_F(MenuLayers, TheLayerRestsAtStartPlusTheScreenShareOfTheOffsetAtDepthZero) {
  struct Case {
    gf::Vec2 pointer;
    gf::Vec3 rest;
  };
  // Rest is start (1, 2) plus 2 units times the pointer's share of a 1280 by 720 screen. For (320,
  // 540) that is 1 + 0.25 * 2 = 1.5 and 2 + 0.75 * 2 = 3.5.
  for (const Case& c :
       {Case{{0, 0}, {1, 2, 0}}, Case{{1280, 720}, {3, 4, 0}}, Case{{320, 540}, {1.5f, 3.5f, 0}}}) {
    SCOPED_TRACE(testing::Message() << "pointer at " << c.pointer.x << ", " << c.pointer.y);
    mouseMove(c.pointer);
    settle();
    expectNear(at("Back"), c.rest, 1e-3f);
  }
}

TEST_F(MenuLayers, TheLayerDriftsRatherThanJumps) {
  mouseMove({1280, 720});
  frames(1);
  const gf::Vec3 p = at("Back");
  EXPECT_GT(p.x, 1.0f);
  EXPECT_LT(p.x, 2.0f);
  EXPECT_GT(p.z, 0.0f) << "on its way from depth 3 to 0";
  engine.time().setTimeScale(0);
  frames(10);
  expectNear(at("Back"), p, 0); // a paused menu holds still
}

TEST_F(MenuLayers, ALiftedFingerLeavesThePointerWhereItWasUntilTheMouseMoves) {
  touch(0, "down", {100, 100});
  frames(1);
  touch(0, "move", {640, 360});
  frames(1);
  touch(0, "up", {640, 360});
  settle();
  // The middle of the screen gives half the offset, (1 + 1, 2 + 1), though no finger is down any
  // more.
  expectNear(at("Back"), {2, 3, 0}, 1e-3f);

  mouseMove({0, 720});
  settle();
  expectNear(at("Back"), {1, 4, 0}, 1e-3f);
}

TEST_F(MenuLayers, TheTwinComponentsMoveIdentically) {
  const gf::Vec2 path[] = {{1280, 0}, {900, 700}, {10, 300}};
  for (gf::Vec2 p : path) {
    mouseMove(p);
    for (int i = 0; i < 7; ++i) {
      frames(1);
      ASSERT_EQ(at("Back"), at("BackTwin"));
    }
  }
  // Without this, two components that never moved would pass the comparison above.
  EXPECT_NE(at("Back"), (gf::Vec3{1, 2, 3})) << "they did move";
}

TEST_F(MenuLayers, ABackgroundWhoseCameraHasNoParallaxCameraStaysStill) {
  EXPECT_EQ(object("Backdrop/Layer-0").name(), "Layer-0");
  object("Main Camera").transform().setPosition({8, 0, -10});
  frames(2);
  expectNear(local("Backdrop/Layer-0"), {2, 0, 0});
}

} // namespace
} // namespace cameratest
