#include "game/kit/rooms/Door.hpp"

#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "game/kit/core/CameraController.hpp"
#include "game/kit/core/component_of.hpp"
#include "game/kit/rooms/Room.hpp"

void Door::describe(gf::Schema<Door>& s) {
  s.field("previousRoom", &Door::previousRoom)
      .field("nextRoom", &Door::nextRoom)
      .field("cam", &Door::cam);
}

void Door::onCreate() {
  gf::Camera* main = gf::Camera::main(engine());
  cam = main ? main->getComponent<CameraController>() : nullptr;
}

void Door::onTriggerBegin(gf::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  // From the left the player walks into the next room; from the right (or exactly at the
  // door) into the previous one.
  const bool fromLeft = other.object().transform().position().x < transform().position().x;
  gf::Transform& target = fromLeft ? *nextRoom : *previousRoom;
  gf::Transform& left = fromLeft ? *previousRoom : *nextRoom;
  cam->MoveToNewRoom(target);
  kit::componentOf<Room>(target.object()).ActivateRoom(true);
  kit::componentOf<Room>(left.object()).ActivateRoom(false);
}

GF_REGISTER_COMPONENT(Door)
