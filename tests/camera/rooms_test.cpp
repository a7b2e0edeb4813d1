/*
 * Checks that switching rooms through CameraManager changes the priorities of the virtual cameras,
 * and with them what the main camera shows. A switch raises the chosen camera to 10 and lowers the
 * other listed ones to 0. The view is read after a further frame, which carries the new priorities
 * over to the main camera. The manager is called without an instance, and its list is filled by
 * the cameras' own registration or by hand.
 */
#include "engine/render/virtual_camera.hpp"
#include "game/camera/CameraManager.hpp"
#include "tests/camera/camera_fixture.hpp"

namespace cameratest {
namespace {

class Rooms : public Level {
public:
  Rooms() : Level("rooms") {}
  void SetUp() override { frames(1); }
  gf::VirtualCamera& room(const std::string& name) { return get<gf::VirtualCamera>(name); }
  std::vector<int> priorities() {
    return {room("RoomA").priority, room("RoomB").priority, room("RoomC").priority};
  }
  gf::Vec3 view() { return at("Main Camera"); }
};

TEST_F(Rooms, TheAuthoredPrioritiesPickTheFirstRoomAndASwitchMovesTheView) {
  expectNear(view(), {0, 0, -10});
  EXPECT_FALSE(CameraManager::IsActiveCamera(room("RoomA"))) << "nothing switched yet";

  CameraManager::SwitchCamera(room("RoomB"));
  EXPECT_EQ(priorities(), (std::vector<int>{0, 10, 0}));
  EXPECT_TRUE(CameraManager::IsActiveCamera(room("RoomB")));
  EXPECT_FALSE(CameraManager::IsActiveCamera(room("RoomA")));
  frames(1);
  expectNear(view(), {20, 0, -10});

  CameraManager::SwitchCamera(room("RoomC"));
  frames(1);
  EXPECT_EQ(priorities(), (std::vector<int>{0, 0, 10}));
  expectNear(view(), {40, 0, -10});
}

TEST_F(Rooms, AnUnregisteredCameraIsRaisedAndEveryRegisteredOneLowered) {
  gf::SceneObject& extra = engine.activeScene().createObject("RoomD");
  extra.transform().setPosition({60, 5, 0});
  auto& d = extra.addComponent<gf::VirtualCamera>();
  d.priority = 3;
  // A value other than 0, so that the switch must visibly lower it.
  room("RoomB").priority = 7;

  CameraManager::SwitchCamera(d);
  EXPECT_EQ(d.priority, 10);
  EXPECT_EQ(priorities(), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(CameraManager::IsActiveCamera(d));
  frames(1);
  expectNear(view(), {60, 5, -10});
}

TEST_F(Rooms, ACameraRegisteredTwiceLeavesTheListOnlyAfterTwoUnregisters) {
  gf::VirtualCamera& a = room("RoomA"); // registered once by its CameraRegister
  CameraManager::Register(a);
  CameraManager::Unregister(a);
  // The 5 is a marker: a switch to another camera overwrites it with 0 while this one is listed,
  // and leaves it alone once it is not.
  a.priority = 5;
  CameraManager::SwitchCamera(room("RoomB"));
  EXPECT_EQ(a.priority, 0) << "one registration is left";

  CameraManager::Unregister(a);
  a.priority = 5;
  CameraManager::SwitchCamera(room("RoomB"));
  EXPECT_EQ(a.priority, 5) << "no longer listed";
  CameraManager::Unregister(a); // a camera not listed: nothing happens
}

TEST_F(Rooms, ARoomCameraIsListedExactlyWhileItsObjectIsActive) {
  object("RoomC").setActive(false);
  // Set while the object is inactive, so the 7 survives the first switch and is lowered by the
  // second, after reactivation has listed the camera again.
  room("RoomC").priority = 7;
  CameraManager::SwitchCamera(room("RoomA"));
  EXPECT_EQ(room("RoomC").priority, 7);

  object("RoomC").setActive(true);
  CameraManager::SwitchCamera(room("RoomA"));
  EXPECT_EQ(room("RoomC").priority, 0);
}

} // namespace
} // namespace cameratest
