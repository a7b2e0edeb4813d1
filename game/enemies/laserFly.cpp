/*
 * One endless routine does the spawning, while the per-frame update independently mirrors the
 * object through its scale.
 */
#include "game/enemies/laserFly.hpp"

#include "engine/core/scene.hpp"
#include "engine/io/template_store.hpp"

void laserFly::describe(gf::Schema<laserFly>& s) {
  s.field("objectToSpawn", &laserFly::objectToSpawn)
      .field("spawnInterval", &laserFly::spawnInterval)
      .field("player", &laserFly::player);
}

void laserFly::onStart() { startRoutine(spawn()); }

void laserFly::onUpdate() {
  const bool rightOfPlayer = transform().position().x > player->position().x;
  transform().setLocalScale({rightOfPlayer ? -1.0f : 1.0f, 1, 1});
}

gf::Routine laserFly::spawn() {
  for (;;) {
    // Spawning comes before the wait, so with an interval of 2 the copies appear at about 0, 2 and
    // 4 s.
    gf::instantiate(scene(), objectToSpawn, transform().position(), gf::Quat{});
    co_await gf::waitSeconds(spawnInterval);
  }
}

GF_REGISTER_COMPONENT(laserFly)
