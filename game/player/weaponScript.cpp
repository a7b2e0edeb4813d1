/*
 * Moves the gun with the character and turns joystick input into shots. Each frame runs in a fixed
 * order: follow, aim, cooldown, then the release check. The aiming step leaves its result in
 * `isAiming` and the rotation, and a later frame with the stick let go reads both to fire.
 */
#include "game/player/weaponScript.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/io/template_store.hpp"
#include "game/player/aiming.hpp"
#include "game/player/buletCountScript.hpp"
#include "game/player/player.hpp"
#include "game/touch/mobileJoystickNew.hpp"

void weaponScript::describe(gf::Schema<weaponScript>& s) {
  s.field("offset", &weaponScript::offset)
      .field("projectile", &weaponScript::projectile)
      .field("shotpoint", &weaponScript::shotpoint)
      .field("timeBtwShots", &weaponScript::timeBtwShots)
      .field("startTimeBtwShots", &weaponScript::startTimeBtwShots)
      .field("isAiming", &weaponScript::isAiming)
      .field("player", &weaponScript::player)
      .field("anim", &weaponScript::anim)
      .field("bcs", &weaponScript::bcs)
      .field("aimsound", &weaponScript::aimsound)
      .field("shootSound", &weaponScript::shootSound)
      .field("audioSource", &weaponScript::audioSource)
      .field("x", &weaponScript::x)
      .field("joystick", &weaponScript::joystick);
}

void weaponScript::onStart() {
  player = scene().findObjectOfType<::player>();
  anim = getComponent<gf::AnimationController>();
  audioSource = getComponent<gf::AudioSource>();
}

void weaponScript::onUpdate() {
  // Follow the character in x and y.
  const gf::Vec3 at = player->transform().position();
  transform().setPosition({at.x, at.y, transform().position().z});

  // Near a bashable object the joystick belongs to the bash.
  if (bcs->bulletCount >= 1 && !player->NearToBashAbleObj) aim();

  // Aiming above still runs during the cooldown, so a stick pushed and released meanwhile leaves
  // `isAiming` at 1 and fires once the cooldown is over. The frame that uses up the last of it
  // still returns.
  if (timeBtwShots > 0) {
    timeBtwShots -= time().deltaTime();
    return;
  }
  if (isAiming != 1) {
    anim->setBool("aim", false);
    return;
  }
  if (bcs->bulletCount < 1) return;
  anim->setBool("aim", true);
  // Still held: the player is aiming.
  if (aiming::deflected(joystick->joystickPosition)) return;
  fire();
}

void weaponScript::aim() {
  const gf::Vec2 input = joystick->joystickPosition;
  // Only an upward push arms the gun; once armed, any deflection turns it.
  if (input.y > 0)
    x = true;
  else if (!x)
    return;
  // An armed gun with the stick at rest keeps its rotation and `isAiming`, so the shot leaves
  // along the last aimed direction.
  if (!aiming::deflected(input)) return;
  isAiming = 1;
  // With the default offset of 50, a stick angle of 90 turns the gun to 140 degrees.
  transform().setRotation(gf::Quat::euler(0, 0, aiming::angleDegrees(input) + offset));
}

// Relies on the caller having checked for at least one bullet. Clearing `x` and `isAiming`
// together means the next shot needs a new upward push.
void weaponScript::fire() {
  audioSource->playOneShot(shootSound);
  gf::instantiate(scene(), projectile, shotpoint->position(), transform().rotation());
  x = false;
  isAiming = 0;
  timeBtwShots = startTimeBtwShots;
  bcs->bulletCount -= 1;
}

GF_REGISTER_COMPONENT(weaponScript)
