/*
 * A randomly drawn countdown runs down each frame; when it ends, a spit is spawned on the side
 * given by the boss's flag and the next countdown is drawn.
 */
#include "game/enemies/spitSpawn.hpp"

#include "engine/core/engine.hpp"
#include "engine/io/template_store.hpp"
#include "game/enemies/SkelBoss.hpp"

namespace {

/// How far beside the boss a spit starts, world units.
constexpr float kSpitSide = 1;

} // namespace

void spitSpawn::describe(gf::Schema<spitSpawn>& s) {
  s.field("frog", &spitSpawn::frog)
      .field("frogSpit", &spitSpawn::frogSpit)
      .field("fk", &spitSpawn::fk)
      .field("minTime", &spitSpawn::minTime)
      .field("maxTime", &spitSpawn::maxTime)
      .field("timer", &spitSpawn::timer);
}

void spitSpawn::onStart() { timer = random().range(minTime, maxTime); }

void spitSpawn::onUpdate() {
  fk = engine().findObjectOfType<SkelBoss>();
  // The countdown ends at 1, not 0: a draw of 3 waits about 2 s, and a draw of 1 or less spits at
  // the next update.
  if (timer > 1) {
    timer -= time().deltaTime();
    return;
  }
  spawnSpit(fk->isFlipped);
  timer = random().range(minTime, maxTime);
}

void spitSpawn::spawnSpit(bool dirx) {
  const gf::Vec3 at = frog->transform().position();
  // With the boss at x 5, a spit starts at 6 when flipped and at 4 otherwise.
  const float x = dirx ? at.x + kSpitSide : at.x - kSpitSide;
  gf::instantiate(scene(), frogSpit, {x, at.y, 0}, transform().rotation());
}

GF_REGISTER_COMPONENT(spitSpawn)
