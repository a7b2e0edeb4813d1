/*
 * Reads the enemy's state once per frame through m_enemy, and lets that one reading decide both
 * fleeing and dying. A flee step comes on top of the normal step toward the player or the home
 * point, and a dead bird still takes its normal step before die() runs. die() is entered again in
 * each dead frame and uses timer to know when to destroy Bird.
 */
#include "game/enemies/flyingEnemy.hpp"

#include <algorithm>

#include "engine/animation/animation_controller.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_watch.hpp"
#include "game/enemies/flight.hpp"
#include "game/motion/step_toward.hpp"

namespace {

/// Seconds of frame time the death animation plays before `Bird` goes.
constexpr float kDeathSeconds = 0.7f;
/// The flee step never goes further than this, whatever the speed.
constexpr float kMaxFleeStep = 1.0f;

} // namespace

void flyingEnemy::describe(gf::Schema<flyingEnemy>& s) {
  s.field("speed", &flyingEnemy::speed)
      .field("chase", &flyingEnemy::chase)
      .field("startingPoint", &flyingEnemy::startingPoint)
      .field("enemy", &flyingEnemy::enemy)
      .field("Bird", &flyingEnemy::Bird)
      .field("timer", &flyingEnemy::timer)
      .field("anim", &flyingEnemy::anim)
      .field("rb", &flyingEnemy::rb);
}

void flyingEnemy::onStart() {
  player = engine().findWithTag("Player");
  rb = getComponent<gf::RigidBody>();
}

void flyingEnemy::onUpdate() {
  const EnemyWatch::Seen now = m_enemy.read(enemy);
  if (now.stunned) flee();
  if (!player) return;

  const gf::Vec3 hero = player->transform().position();
  const gf::Vec2 goal = chase ? hero.xy() : startingPoint->position().xy();
  motion::stepToward(transform(), goal, speed * time().deltaTime());
  flight::face(transform(), hero.x, flight::Facing::TowardWhenRight);

  if (now.dead) die();
}

void flyingEnemy::flee() {
  const gf::Vec2 here = transform().position().xy();
  const gf::Vec2 away = (here - player->transform().position().xy()).normalized();
  // The goal lies one unit away, which the cap matches: at speed 80 and a 0.05 s frame, 4 units
  // are cut to 1.
  motion::stepToward(transform(), here + away, std::min(speed * time().deltaTime(), kMaxFleeStep));
}

void flyingEnemy::die() {
  rb->setVelocity({0, 0});
  anim->setTrigger("deathBird");
  // The test comes before this frame's time is added: with 0.25 s frames timer reaches 0.75 in the
  // third dead frame, and Bird goes in the fourth.
  if (timer >= kDeathSeconds)
    scene().destroy(*Bird);
  else
    timer += time().deltaTime();
}

GF_REGISTER_COMPONENT(flyingEnemy)
