/*
 * Hands its settings to the shared `dropFromSky` step every frame and keeps only the timer between
 * frames.
 */
#include "game/hazards/randomObjfromSky.hpp"

#include "game/hazards/sky_drop.hpp"

namespace {

/// Height of a drop above the spawner, world units.
constexpr float kDropHeight = 3;

} // namespace

void randomObjfromSky::describe(gf::Schema<randomObjfromSky>& s) {
  s.field("fallingObject", &randomObjfromSky::fallingObject)
      .field("minXObject", &randomObjfromSky::minXObject)
      .field("maxXObject", &randomObjfromSky::maxXObject)
      .field("spawnRate", &randomObjfromSky::spawnRate);
}

void randomObjfromSky::onUpdate() {
  // `nextSpawnTime` goes by reference: the step advances it, and a copy would bring a drop in
  // every frame.
  dropFromSky(*this, fallingObject, minXObject, maxXObject, spawnRate, nextSpawnTime, kDropHeight);
}

GF_REGISTER_COMPONENT(randomObjfromSky)
