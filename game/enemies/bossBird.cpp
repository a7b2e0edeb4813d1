/*
 * Steers a flying boss each frame from its distance to the player, and adds falling objects once
 * its health is low. A frame first turns the boss, then moves it, lets it shoot or does neither;
 * the drops come last and do not depend on that choice. Shots and drops each have their own due
 * time, compared with the same `now`.
 */
#include "game/enemies/bossBird.hpp"

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/io/template_store.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_watch.hpp"
#include "game/enemies/flight.hpp"
#include "game/motion/step_toward.hpp"

namespace {

/// Height above the boss at which drops appear, units.
constexpr float kDropHeight = 3.0f;

} // namespace

void bossBird::describe(gf::Schema<bossBird>& s) {
  s.field("speed", &bossBird::speed)
      .field("lineOfSight", &bossBird::lineOfSight)
      .field("shootingRAnge", &bossBird::shootingRAnge)
      .field("bullet", &bossBird::bullet)
      .field("bulletParent", &bossBird::bulletParent)
      .field("fireRate", &bossBird::fireRate)
      .field("nextFireTime", &bossBird::nextFireTime)
      .field("enemy", &bossBird::enemy)
      .field("fallingObject", &bossBird::fallingObject)
      .field("minXObject", &bossBird::minXObject)
      .field("maxXObject", &bossBird::maxXObject)
      .field("spawnRate", &bossBird::spawnRate);
}

void bossBird::onStart() { player = flight::findPlayer(engine()); }

void bossBird::onUpdate() {
  const gf::Vec3 target = player->position();
  const gf::Vec3 here = transform().position();
  flight::face(transform(), target.x, flight::Facing::TowardWhenRight);
  // Height counts here although the approach is only horizontal, so a player far above can stay
  // out of shooting range even at the same x.
  const float d = gf::Vec2::distance(target.xy(), here.xy());
  const auto now = static_cast<float>(time().time());

  // With `lineOfSight` 10 and `shootingRAnge` 4, a distance of 7 moves closer, 4 may shoot and 10
  // does neither.
  if (d < lineOfSight && d > shootingRAnge)
    motion::stepToward(transform(), {target.x, here.y}, speed * time().deltaTime());
  else if (d <= shootingRAnge && nextFireTime < now)
    flight::shoot(scene(), bullet, bulletParent->transform(), nextFireTime, now, fireRate);

  rain(now);
}

void bossBird::rain(float now) {
  const EnemyWatch::Seen& health = m_enemy.read(enemy);
  // With a full health of 50, drops begin at exactly 25.
  if (health.currentHealth > 0.5f * health.maxHealth || now <= nextSpawnTime) return;
  const float x =
      random().range(minXObject->transform().position().x, maxXObject->transform().position().x);
  const gf::Vec3 here = transform().position();
  gf::instantiate(scene(), fallingObject, {x, here.y + kDropHeight, here.z}, gf::Quat{});
  // Counted from this drop, not from the time it was due, so a late frame is not followed by a
  // burst of catch-up drops.
  nextSpawnTime = now + spawnRate;
}

GF_REGISTER_COMPONENT(bossBird)
