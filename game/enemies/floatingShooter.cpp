/*
 * Adds up frame time and, once more than kReload seconds have gathered while chase is set, spawns
 * a shot and plays its sound.
 */
#include "game/enemies/floatingShooter.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/io/template_store.hpp"

namespace {

/// Seconds between shots.
constexpr float kReload = 1.3f;

} // namespace

void floatingShooter::describe(gf::Schema<floatingShooter>& s) {
  s.field("shot", &floatingShooter::shot)
      .field("shotPos", &floatingShooter::shotPos)
      .field("chase", &floatingShooter::chase)
      .field("floatingGunSound", &floatingShooter::floatingGunSound);
}

void floatingShooter::onUpdate() {
  timer += time().deltaTime();
  if (timer <= kReload || !chase) return;
  // Starting again from zero drops the overshoot: with 0.5 s frames the timer reads 0.5, 1.0, 1.5,
  // so shots come 1.5 s apart.
  timer = 0;
  shoot();
}

void floatingShooter::shoot() {
  gf::instantiate(scene(), shot, shotPos->position(), gf::Quat{});
  floatingGunSound->play();
}

GF_REGISTER_COMPONENT(floatingShooter)
