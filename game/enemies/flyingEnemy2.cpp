/*
 * Chooses one action per frame from the player's distance and the shot clock: approach, shoot or
 * fly to the start point. A frame that shoots does not move the enemy.
 */
#include "game/enemies/flyingEnemy2.hpp"

#include "engine/core/time.hpp"
#include "game/enemies/flight.hpp"
#include "game/motion/step_toward.hpp"

void flyingEnemy2::describe(gf::Schema<flyingEnemy2>& s) {
  s.field("speed", &flyingEnemy2::speed)
      .field("lineOfSight", &flyingEnemy2::lineOfSight)
      .field("startPos", &flyingEnemy2::startPos)
      .field("shootingRAnge", &flyingEnemy2::shootingRAnge)
      .field("bullet", &flyingEnemy2::bullet)
      .field("bulletParent", &flyingEnemy2::bulletParent)
      .field("fireRate", &flyingEnemy2::fireRate)
      .field("nextFireTime", &flyingEnemy2::nextFireTime);
}

void flyingEnemy2::onStart() { player = flight::findPlayer(engine()); }

void flyingEnemy2::onUpdate() {
  const gf::Vec3 target = player->position();
  flight::face(transform(), target.x, flight::Facing::TowardWhenRight);
  const float d = gf::Vec2::distance(target.xy(), transform().position().xy());
  const float step = speed * time().deltaTime();
  const auto now = static_cast<float>(time().time());

  // Example with lineOfSight 10 and shootingRAnge 4: at distance 7 it approaches, at 4 it shoots
  // if a shot is due, and at 10 it heads home. At 4 with no shot due it also takes the last
  // branch.
  if (d < lineOfSight && d > shootingRAnge)
    motion::stepToward(transform(), target.xy(), step);
  else if (d <= shootingRAnge && nextFireTime < now)
    flight::shoot(scene(), bullet, bulletParent->transform(), nextFireTime, now, fireRate);
  else
    motion::stepToward(transform(), startPos->position().xy(), step);
}

GF_REGISTER_COMPONENT(flyingEnemy2)
