/*
 * Records where each enemy stands at creation and puts it back there whenever the room is switched
 * on or off.
 */
#include "game/kit/rooms/Room.hpp"

void Room::describe(gf::Schema<Room>& s) {
  s.field("enemies", &Room::enemies).field("initialPosition", &Room::initialPosition);
  s.method("ActivateRoom", &Room::ActivateRoom);
}

void Room::onCreate() {
  // Sized to match enemies index by index; at(i) in ActivateRoom throws if enemies has grown
  // since.
  initialPosition.assign(enemies.size(), gf::Vec3{});
  for (std::size_t i = 0; i < enemies.size(); ++i)
    if (enemies[i]) initialPosition[i] = enemies[i]->transform().position();
}

void Room::ActivateRoom(bool _status) {
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    gf::SceneObject* enemy = enemies[i].get();
    if (!enemy) continue;
    enemy->setActive(_status);
    enemy->transform().setPosition(initialPosition.at(i));
  }
}

GF_REGISTER_COMPONENT(Room)
