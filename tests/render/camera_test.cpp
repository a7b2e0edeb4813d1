/*
 * Checks how a camera maps points between world, screen and viewport, which camera counts as the
 * main one, and how virtual cameras and shakes affect the view. Each frame the rig takes the live
 * virtual camera and moves the real camera to it, at once or by a blend. Shake stays apart from
 * that path: its offset is held by the engine's shaker, and the camera's transform never takes it
 * in.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/render/camera_shake.hpp"
#include "engine/render/presentation.hpp"
#include "engine/render/virtual_camera.hpp"

namespace gf {
namespace {

constexpr float kDt = 1.0f / 60;

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.z, b.z, 1e-3);
}

// Gives each test one camera at (10, 2, -10) that sees 5 units above and below its centre and 5 *
// 16 / 9, about 8.89, to each side. The scene owns the camera, so the pointer is only borrowed.
struct CameraScene : testing::Test {
  Engine engine;
  Camera* camera = nullptr;
  void SetUp() override {
    installPresentation(engine);
    SceneObject& o = engine.activeScene().createObject("Main Camera");
    o.transform().setPosition({10, 2, -10});
    camera = &o.addComponent<Camera>();
    camera->orthographicSize = 5; // 10 units tall: 72 pixels per unit on 1280x720
  }
};

TEST_F(CameraScene, ConvertsBetweenWorldScreenAndViewport) {
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 72);
  // The camera's own x and y land mid-screen, and the result's z is the distance in front of the
  // camera: 0 - (-10) = 10.
  expectNear(camera->worldToScreenPoint({10, 2, 0}), {640, 360, 10});
  expectNear(camera->worldToScreenPoint({11, 3, 0}), {712, 432, 10});
  expectNear(camera->worldToViewportPoint({10 - 5 * 16 / 9.0f, -3, 0}), {0, 0, 10});
  expectNear(camera->screenToWorldPoint({1280, 720, 10}), {10 + 5 * 16 / 9.0f, 7, 0});
  // A depth of 0 lies on the camera's own plane, so the answer carries the camera's z of -10.
  expectNear(camera->viewportToWorldPoint({0.5f, 0.5f, 0}), {10, 2, -10});
  const Vec3 p{7.25f, -1.5f, 3};
  expectNear(camera->screenToWorldPoint(camera->worldToScreenPoint(p)), p);
  expectNear(camera->viewportToScreenPoint({0.25f, 1, 0}), {320, 720, 0});
  expectNear(camera->screenToViewportPoint({320, 720, 0}), {0.25f, 1, 0});
}

// Neither camera is given a tag at first, so the order of choice shows in steps: the first camera,
// then the second while the first is disabled, then the second again once it is tagged, even
// though the first is enabled.
TEST_F(CameraScene, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
  SceneObject& other = engine.activeScene().createObject("Other");
  Camera& second = other.addComponent<Camera>();
  EXPECT_EQ(Camera::main(engine), camera);
  camera->setEnabled(false);
  EXPECT_EQ(Camera::main(engine), &second);
  camera->setEnabled(true);
  other.setTag("MainCamera");
  EXPECT_EQ(Camera::main(engine), &second);
}

struct RigScene : CameraScene {
  CameraRig* rig = nullptr;
  VirtualCamera* makeVcam(const char* name, int priority, Vec3 at) {
    SceneObject& o = engine.activeScene().createObject(name);
    o.transform().setPosition(at);
    auto& v = o.addComponent<VirtualCamera>();
    v.priority = priority;
    return &v;
  }
  void SetUp() override {
    // The base set-up must run first, since the rig is added to the object of the camera it
    // creates.
    CameraScene::SetUp();
    rig = &camera->object().addComponent<CameraRig>();
  }
  Vec3 cameraAt() const { return camera->transform().position(); }
};

TEST_F(RigScene, TheHighestPriorityEnabledCameraPlacesTheMainCamera) {
  VirtualCamera* a = makeVcam("A", 10, {1, 1, 0});
  VirtualCamera* b = makeVcam("B", 5, {-4, 3, 0});
  engine.runFrame(kDt);
  expectNear(cameraAt(), {1, 1, -10}); // the camera keeps its own z
  // Priorities are compared again on each frame, so raising B from 5 to 11 is enough to pass A's
  // 10. As blendTime is left alone here, the switch is complete within one frame.
  b->priority = 11;
  engine.runFrame(kDt);
  expectNear(cameraAt(), {-4, 3, -10});
  b->setEnabled(false);
  engine.runFrame(kDt);
  expectNear(cameraAt(), {1, 1, -10});
  a->object().setActive(false);
  engine.runFrame(kDt);
  expectNear(cameraAt(), {1, 1, -10}); // nothing live: the camera stays
}

TEST_F(RigScene, FollowsATargetWithAnOffsetAndTiesGoToTheLastEnabled) {
  SceneObject& target = engine.activeScene().createObject("Target");
  target.transform().setPosition({3, 4, 0});
  VirtualCamera* first = makeVcam("First", 10, {0, 0, 0});
  VirtualCamera* follower = makeVcam("Follower", 10, {0, 0, -1});
  // The follower goes to the target's (3, 4) plus the offset (0, -1), which gives (3, 3). It keeps
  // its own z of -1 and hands its orthographic size to the real camera. It wins over First at
  // equal priority because it was enabled later.
  follower->follow = Ref<Transform>(target.transform());
  follower->followOffset = {0, -1, 0};
  follower->orthographicSize = 8;
  engine.runFrame(kDt);
  expectNear(cameraAt(), {3, 3, -10});
  EXPECT_EQ(follower->transform().position().z, -1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
  target.transform().setPosition({6, 4, 0});
  engine.runFrame(kDt);
  expectNear(cameraAt(), {6, 3, -10});
  first->setEnabled(false);
  first->setEnabled(true); // enabled last: wins the tie
  engine.runFrame(kDt);
  expectNear(cameraAt(), {0, 0, -10});
}

TEST_F(RigScene, BlendsSmoothlyBetweenCameras) {
  rig->blendTime = 0.5f;
  makeVcam("A", 10, {0, 0, 0});
  VirtualCamera* b = makeVcam("B", 1, {10, 0, 0});
  engine.runFrame(0.1f);
  expectNear(cameraAt(), {0, 0, -10}); // the first camera cuts in
  b->priority = 20;
  float last = 0;
  // Five frames of 0.1 s cover the 0.5 s blend. The camera has to advance on every frame without
  // passing 10, and the blend must be over at the end.
  for (int i = 0; i < 5; ++i) {
    engine.runFrame(0.1f);
    const float x = cameraAt().x;
    EXPECT_GT(x, last);
    EXPECT_LE(x, 10);
    last = x;
  }
  EXPECT_NEAR(last, 10, 1e-4);
  EXPECT_FALSE(rig->blending());
}

TEST_F(CameraScene, ShakeMovesTheDrawnViewOnlyAndFadesOut) {
  ShakePreset preset{"hit", 0.5f, 20, 0.3f, 1};
  preset.play(engine);
  float biggest = 0;
  for (int i = 0; i < 12; ++i) {
    engine.runFrame(kDt);
    biggest = std::max(biggest, CameraShaker::of(engine).offset().length());
    // The reach allowed is one and a half times the preset's first number, here 0.75 units.
    EXPECT_LE(CameraShaker::of(engine).offset().length(), 0.5f * 1.5f);
  }
  EXPECT_GT(biggest, 0.05f);
  expectNear(camera->transform().position(), {10, 2, -10});
  expectNear(camera->worldToScreenPoint({10, 2, 0}), {640, 360, 10});
  // With the 12 frames above this makes 22, about 0.37 s. By then the shake must be dropped and
  // the offset exactly zero, not merely small.
  for (int i = 0; i < 10; ++i)
    engine.runFrame(kDt);
  EXPECT_EQ(CameraShaker::of(engine).activeCount(), 0u);
  EXPECT_EQ(CameraShaker::of(engine).offset(), (Vec2{}));
}

TEST_F(CameraScene, APresetPlayedEveryFrameKeepsOneSteadyShake) {
  ShakePreset preset{"wind", 0.3f, 10, 0.2f, 2};
  float biggest = 0;
  float late = 0;
  for (int i = 0; i < 120; ++i) {
    preset.play(engine);
    engine.runFrame(kDt);
    const float size = CameraShaker::of(engine).offset().length();
    biggest = std::max(biggest, size);
    // Only the second half of the two seconds counts here, so a shake that faded out despite being
    // replayed would fail.
    if (i >= 60) late = std::max(late, size);
  }
  EXPECT_EQ(CameraShaker::of(engine).activeCount(), 1u);
  EXPECT_LE(biggest, 0.3f * 1.5f); // never piles up past one shake's reach
  EXPECT_GT(late, 0.1f);           // and still shakes after two seconds
  // An unnamed preset is the same shake when its values are.
  ShakePreset a{"", 0.1f, 5, 1, 1}, b = a;
  a.play(engine);
  b.play(engine);
  // The two are the wind shake, still active as no frame has run since, and one shake shared by a
  // and b. Without matching by value there would be three.
  EXPECT_EQ(CameraShaker::of(engine).activeCount(), 2u);
}

} // namespace
} // namespace gf
