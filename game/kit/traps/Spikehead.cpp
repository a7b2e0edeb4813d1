/*
 * Switches between waiting and charging by the attacking flag. While waiting, a timer passes
 * checkDelay and rays then look along four axes; a hit stores its vector in destination, which
 * onUpdate follows until a contact calls Stop.
 */
#include "game/kit/traps/Spikehead.hpp"

#include "engine/core/time.hpp"

#include "engine/physics/physics.hpp"

void Spikehead::describe(gf::Schema<Spikehead>& s) {
  s.field("damage", &Spikehead::damage)
      .field("speed", &Spikehead::speed)
      .field("range", &Spikehead::range)
      .field("checkDelay", &Spikehead::checkDelay)
      .field("playerLayer", &Spikehead::playerLayer)
      .field("destination", &Spikehead::destination)
      .field("checkTimer", &Spikehead::checkTimer)
      .field("attacking", &Spikehead::attacking);
}

// Enabling the block again cancels a charge in progress but leaves checkTimer as it was.
void Spikehead::onEnable() { Stop(); }

void Spikehead::onUpdate() {
  if (attacking) {
    // Here destination is a vector, not a point: length 6, speed 2 and a 0.02 s frame give 0.24
    // units.
    const gf::Vec3 step = destination * (time().deltaTime() * speed);
    transform().translate(transform().rotation().rotate(step));
    return;
  }
  checkTimer += time().deltaTime();
  if (checkTimer > checkDelay) CheckForPlayer();
}

void Spikehead::CalculateDirections() {
  const gf::Vec3 right = transform().right(), up = transform().up();
  directions = {right * range, right * -range, up * range, up * -range};
}

void Spikehead::CheckForPlayer() {
  CalculateDirections();
  const gf::Vec3 p = transform().position();
  gf::PhysicsWorld& world = gf::Physics::world(*this);
  // Only the first direction that sees the player starts the charge.
  for (const gf::Vec3& d : directions) {
    if (!world.raycast({p.x, p.y}, {d.x, d.y}, range, playerLayer)) continue;
    attacking = true;
    destination = d;
    // Reset only when a charge starts, so fruitless looks repeat each frame. The timer rests
    // during the charge.
    checkTimer = 0;
    return;
  }
}

void Spikehead::onTriggerBegin(gf::Collider& other) {
  EnemyDamage::onTriggerBegin(other);
  Stop();
}

void Spikehead::Stop() {
  destination = transform().position();
  attacking = false;
}

GF_REGISTER_COMPONENT(Spikehead)
