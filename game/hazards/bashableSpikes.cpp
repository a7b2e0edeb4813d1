/*
 * Hands its spawning settings to a shared sky-drop helper every frame.
 */
#include "game/hazards/bashableSpikes.hpp"

#include "game/hazards/sky_drop.hpp"

namespace {

/// Height of a drop above the spawner, world units.
constexpr float kDropHeight = 40;

} // namespace

void bashableSpikes::describe(gf::Schema<bashableSpikes>& s) {
  s.field("fallingObject", &bashableSpikes::fallingObject)
      .field("minXObject", &bashableSpikes::minXObject)
      .field("maxXObject", &bashableSpikes::maxXObject)
      .field("spawnRate", &bashableSpikes::spawnRate);
}

void bashableSpikes::onUpdate() {
  // Called with no test of its own, so pacing by `spawnRate` and `nextSpawnTime` is left to the
  // helper; the drop height is fixed in code.
  dropFromSky(*this, fallingObject, minXObject, maxXObject, spawnRate, nextSpawnTime, kDropHeight);
}

GF_REGISTER_COMPONENT(bashableSpikes)
