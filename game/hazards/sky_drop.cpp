/*
 * Leaves the timer with the caller: each call either returns early or spawns one object and moves
 * `nextSpawnTime` on.
 */
#include "game/hazards/sky_drop.hpp"

#include "engine/core/engine.hpp"
#include "engine/io/template_store.hpp"

void dropFromSky(gf::Component& spawner, const gf::TemplateRef& fallingObject,
                 const gf::Ref<gf::SceneObject>& minXObject,
                 const gf::Ref<gf::SceneObject>& maxXObject, float spawnRate, float& nextSpawnTime,
                 float dropHeight) {
  const double now = spawner.time().time();
  if (now <= nextSpawnTime) return;

  const float x = spawner.random().range(minXObject->transform().position().x,
                                         maxXObject->transform().position().x);
  const gf::Vec3 at = spawner.transform().position();
  gf::instantiate(spawner.scene(), fallingObject, {x, at.y + dropHeight, at.z}, gf::Quat{});
  // Counted from now, so a late frame shifts later drops: due at 2, run at 2.1 with rate 1, next
  // after 3.1.
  nextSpawnTime = static_cast<float>(now + spawnRate);
}
