/*
 * Runs a warning and burning cycle as a coroutine while the trigger callbacks track the player.
 * The triggered flag spans the cycle and keeps a second routine from starting; active spans the
 * burn and opens the damage paths.
 */
#include "game/kit/traps/Firetrap.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/kit/health/Health.hpp"

void Firetrap::describe(gf::Schema<Firetrap>& s) {
  s.field("damage", &Firetrap::damage)
      .field("activationDelay", &Firetrap::activationDelay)
      .field("activeTime", &Firetrap::activeTime)
      .field("triggered", &Firetrap::triggered)
      .field("active", &Firetrap::active);
}

void Firetrap::onCreate() {
  anim = getComponent<gf::AnimationController>();
  spriteRend = getComponent<gf::SpriteRenderer>();
}

void Firetrap::onTriggerBegin(gf::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  // Stored during the warning too, so that onUpdate can hurt a player who was already standing
  // here at ignition.
  playerHealth = &Health::of(other.object());
  if (!triggered) startRoutine(ActivateFiretrap());
  if (active) playerHealth->TakeDamage(damage);
}

void Firetrap::onTriggerEnd(gf::Collider& other) {
  // Ends the damage per frame, since onUpdate needs a player to hurt.
  if (other.object().compareTag("Player")) playerHealth = nullptr;
}

void Firetrap::onUpdate() {
  if (playerHealth && active) playerHealth->TakeDamage(damage);
}

gf::Routine Firetrap::ActivateFiretrap() {
  // Warning.
  triggered = true;
  spriteRend->color = gf::Color::red();
  // Only the routine is suspended; trigger callbacks and onUpdate keep running during the wait.
  co_await gf::waitSeconds(activationDelay);
  // Burning.
  spriteRend->color = gf::Color::white();
  active = true;
  anim->setBool("activated", true);
  co_await gf::waitSeconds(activeTime);
  // Out.
  triggered = false;
  active = false;
  anim->setBool("activated", false);
}

GF_REGISTER_COMPONENT(Firetrap)
