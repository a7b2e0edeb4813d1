/*
 * Turns sword requests into strokes. The input subscription made at creation calls attack, which
 * places the attack point, checks the cooldown and the unlock, and hands over to strike for the
 * slash effect, the circle query and the damage. The character's own controls call attack too, so
 * one key press can arrive twice; with a positive startTimeBtwAttack the second request finds the
 * cooldown running and strikes nothing.
 */
#include "game/player/meleeAttack.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/template_store.hpp"
#include "engine/physics/physics.hpp"
#include "game/camera/shake.hpp"
#include "game/enemies/enemy.hpp"
#include "game/player/PlayerControls.hpp"
#include "game/player/player.hpp"
#include "game/player/weaponScript.hpp"

namespace {

/// How far in front of the character the attack point goes, world units.
constexpr float kReach = 1;
constexpr int kSlashCount = 3;

} // namespace

// Defined here, where PlayerControls is a complete type, because the unique_ptr member needs that
// to destroy it; the header only declares the class.
meleeAttack::meleeAttack() = default;
meleeAttack::~meleeAttack() = default;

void meleeAttack::describe(gf::Schema<meleeAttack>& s) {
  s.field("timeBtwAttack", &meleeAttack::timeBtwAttack)
      .field("startTimeBtwAttack", &meleeAttack::startTimeBtwAttack)
      .field("attackPos", &meleeAttack::attackPos)
      .field("attackRange", &meleeAttack::attackRange)
      .field("whatIsEnemy", &meleeAttack::whatIsEnemy)
      .field("damage", &meleeAttack::damage)
      .field("slashEffect0", &meleeAttack::slashEffect0)
      .field("slashEffect1", &meleeAttack::slashEffect1)
      .field("slashEffect2", &meleeAttack::slashEffect2)
      .field("Shake", &meleeAttack::Shake)
      .field("weapon", &meleeAttack::weapon)
      .field("player", &meleeAttack::player)
      .field("gotSword", &meleeAttack::gotSword)
      .field("swordShake", &meleeAttack::swordShake)
      .field("wieldSource", &meleeAttack::wieldSource)
      .field("slashSource", &meleeAttack::slashSource)
      .field("counter", &meleeAttack::counter)
      .field("hit", &meleeAttack::hit);
  s.method("attack", &meleeAttack::attack);
}

void meleeAttack::onCreate() {
  controls = std::make_unique<PlayerControls>(engine());
  // The action set is built disabled and notifies nobody until this call.
  controls->Enable();
  controls->Land().sword().performed().add([this](const gf::ActionContext&) { attack(); });
}

void meleeAttack::onStart() {
  // Nothing reads the gun afterwards, so a level without one is no fault.
  if (gf::SceneObject* gun = scene().findWithTag("weapon"))
    weapon = gun->getComponent<weaponScript>();
}

void meleeAttack::onUpdate() {
  if (timeBtwAttack > 0) timeBtwAttack -= time().deltaTime();
}

void meleeAttack::attack() {
  // Place the attack point on the side the character faces.
  const int facing = player->dir;
  // Any other facing value leaves the attack point where it was.
  if (facing == 0 || facing == 1) {
    const gf::Vec3 side{facing == 0 ? kReach : -kReach, 0, 0};
    attackPos->setPosition(transform().position() + side);
  }

  // A request during the cooldown counts it down by one more frame.
  if (timeBtwAttack > 0) {
    // onUpdate takes its share as well: at 0.02 s per frame, a request turns 0.10 s left into 0.06
    // s within that frame.
    timeBtwAttack -= time().deltaTime();
    return;
  }
  // Checked last, so a character without the sword still moves the attack point.
  if (!gotSword) return;
  strike();
}

void meleeAttack::strike() {
  // A stroke stops the character, in the air too.
  player->myBody->setVelocity({0, 0});
  spawnSlash();

  const gf::Vec3 at = attackPos->position();
  const std::vector<gf::QueryHit> found = gf::Physics::world(*this).overlapAll(
      gf::QueryShape::circle({at.x, at.y}, attackRange), whatIsEnemy);
  // Set before the early return below, so a miss costs the same cooldown as a hit.
  timeBtwAttack = startTimeBtwAttack;

  if (found.empty()) {
    wieldSource->play();
    return;
  }
  // Any collider on the mask counts as a hit for shake, flag and sound, even one without an enemy
  // component, which the loop skips.
  swordShake.play(engine());
  hit = true;
  slashSource->play();
  for (const gf::QueryHit& h : found)
    if (enemy* target = h.collider->getComponent<enemy>()) target->TakeDamage(damage);
}

void meleeAttack::spawnSlash() {
  const gf::TemplateRef* slashes[kSlashCount] = {&slashEffect0, &slashEffect1, &slashEffect2};
  // counter is a scene field, so an index outside 0 to 2 spawns nothing and stays unchanged.
  if (counter < 0 || counter >= kSlashCount) return;

  const gf::Quat turn = player->dir != 0 ? gf::Quat::euler(0, 0, 180) : gf::Quat{};
  gf::instantiate(scene(), *slashes[counter], attackPos->position(), turn);
  counter = (counter + 1) % kSlashCount;
}

GF_REGISTER_COMPONENT(meleeAttack)
