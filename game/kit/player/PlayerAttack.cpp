/*
 * Polls the left mouse button and, when cooldown and movement allow, launches a pooled fireball
 * from the fire point the way the player faces. A throw zeroes cooldownTimer and each frame adds
 * to it.
 */
#include "game/kit/player/PlayerAttack.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/kit/core/component_of.hpp"
#include "game/kit/core/pool.hpp"
#include "game/kit/player/PlayerMovement.hpp"
#include "game/kit/player/Projectile.hpp"

void PlayerAttack::describe(gf::Schema<PlayerAttack>& s) {
  s.field("attackCooldown", &PlayerAttack::attackCooldown)
      .field("firePoint", &PlayerAttack::firePoint)
      .field("fireballs", &PlayerAttack::fireballs)
      .field("cooldownTimer", &PlayerAttack::cooldownTimer);
}

void PlayerAttack::onCreate() {
  anim = getComponent<gf::AnimationController>();
  playerMovement = getComponent<PlayerMovement>();
}

void PlayerAttack::onUpdate() {
  if (input().getMouseButton(0) && cooldownTimer > attackCooldown && playerMovement->canAttack())
    Attack();
  // Added after the test, so the frame of a throw already counts toward the next one. The initial
  // infinity stays infinite until a throw resets it.
  cooldownTimer += time().deltaTime();
}

void PlayerAttack::Attack() {
  anim->setTrigger("attack");
  cooldownTimer = 0;
  gf::SceneObject& fireball = *fireballs.at(FindFireball());
  // Placed before SetDirection, because that call activates the fireball and it flies from where
  // it stands.
  fireball.transform().setPosition(firePoint->position());
  const float facing = transform().localScale().x >= 0 ? 1.0f : -1.0f;
  kit::componentOf<Projectile>(fireball).SetDirection(facing);
}

std::size_t PlayerAttack::FindFireball() const { return kit::firstInactive(fireballs); }

GF_REGISTER_COMPONENT(PlayerAttack)
