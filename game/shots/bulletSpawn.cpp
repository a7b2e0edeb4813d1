/*
 * Polls the fire button each frame and turns a press into one bullet, taking the facing from the
 * scene's player component and the position from the separately assigned object.
 */
#include "game/shots/bulletSpawn.hpp"

#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/io/template_store.hpp"
#include "game/player/player.hpp"

void bulletSpawn::describe(gf::Schema<bulletSpawn>& s) {
  s.field("player", &bulletSpawn::player)
      .field("bullet", &bulletSpawn::bullet)
      .field("fk", &bulletSpawn::fk);
}

void bulletSpawn::onUpdate() {
  fk = scene().findObjectOfType<::player>();
  if (input().getButtonDown("Fire1")) spawnBullet(fk->dir);
}

void bulletSpawn::spawnBullet(int dirx) {
  if (dirx != 0 && dirx != 1) return;
  const gf::Vec3 at = player->transform().position();
  // With the object at x 4, facing 1 spawns at x 3 and facing 0 at x 5.
  const float side = dirx == 1 ? -1.0f : 1.0f;
  gf::instantiate(scene(), bullet, {at.x + side, at.y, 0}, transform().rotation());
}

GF_REGISTER_COMPONENT(bulletSpawn)
