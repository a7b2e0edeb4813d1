/*
 * Turns the bat each frame, steps it toward the player or its start point by distance, and applies
 * the knock-back last. The dash sound runs beside this as a routine, and isPlaying links the two.
 */
#include "game/enemies/flyingEnemy1.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/enemies/flight.hpp"
#include "game/motion/step_toward.hpp"
#include "game/player/meleeAttack.hpp"

void flyingEnemy1::describe(gf::Schema<flyingEnemy1>& s) {
  s.field("speed", &flyingEnemy1::speed)
      .field("lineOfSight", &flyingEnemy1::lineOfSight)
      .field("startPos", &flyingEnemy1::startPos)
      .field("batDashSound", &flyingEnemy1::batDashSound)
      .field("ma", &flyingEnemy1::ma)
      .field("knockBackForce", &flyingEnemy1::knockBackForce);
}

void flyingEnemy1::onStart() {
  player = flight::findPlayer(engine());
  rb = getComponent<gf::RigidBody>();
}

void flyingEnemy1::onUpdate() {
  const gf::Vec3 target = player->position();
  flight::face(transform(), target.x, flight::Facing::AwayWhenRight);

  const float step = speed * time().deltaTime();
  // Only x and y count for the distance; a difference in depth does not affect sight.
  if (gf::Vec2::distance(target.xy(), transform().position().xy()) < lineOfSight) {
    // Without the flag, every chasing frame would start the sound again.
    if (!isPlaying) startRoutine(BatSound());
    motion::stepToward(transform(), target.xy(), step);
  } else {
    motion::stepToward(transform(), startPos->position().xy(), step);
  }

  if (ma->hit) flight::knockBack(*this, *rb, player->position(), knockBackForce, *ma);
}

gf::Routine flyingEnemy1::BatSound() {
  isPlaying = true;
  batDashSound->play();
  const gf::AudioClipHandle& clip = batDashSound->clip();
  // The wait spans the clip so the flag clears as it ends; with no clip the wait is zero.
  co_await gf::waitSeconds(clip ? clip->length() : 0.0f);
  isPlaying = false;
}

GF_REGISTER_COMPONENT(flyingEnemy1)
