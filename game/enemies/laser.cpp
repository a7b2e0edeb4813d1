/*
 * A per-frame timer launches a coroutine that spreads its shots over several frames, while the
 * timer already counts toward the next burst.
 */
#include "game/enemies/laser.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/io/template_store.hpp"

namespace {

constexpr int kShotsPerBurst = 5;
/// Shorter than any frame: the burst fires once per frame.
constexpr float kShotGap = 0.0015f;

} // namespace

void laser::describe(gf::Schema<laser>& s) {
  s.field("shot", &laser::shot)
      .field("shotPos", &laser::shotPos)
      .field("lasershake", &laser::lasershake)
      .field("time", &laser::time);
}

void laser::onUpdate() {
  timer += gf::Component::time().deltaTime();
  if (timer <= time) return;
  lasershake.play(engine());
  startRoutine(burst());
  // Reset to 0 rather than reduced by `time`, so the overshoot is dropped: with `time` 4, a burst
  // at 4.01 s puts the next one after 8.01 s.
  timer = 0;
}

gf::Routine laser::burst() {
  for (int i = 0; i < kShotsPerBurst; ++i) {
    shoot();
    co_await gf::waitSeconds(kShotGap);
  }
}

void laser::shoot() { gf::instantiate(scene(), shot, shotPos->position(), gf::Quat{}); }

GF_REGISTER_COMPONENT(laser)
