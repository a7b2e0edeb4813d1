/*
 * Tracks hit points, with damage and healing passing through one clamp. A survived hit starts the
 * flashing routine, which turns invulnerability on and later off; `onDisable` does the switching
 * off when the routine is cut short. For an owner on the player's layer this also toggles a
 * layer-wide collision setting, so each switch-on needs its switch-off.
 */
#include "game/kit/health/Health.hpp"

#include <algorithm>

#include "engine/animation/animation_controller.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/kit/core/component_of.hpp"

void Health::describe(gf::Schema<Health>& s) {
  s.field("startingHealth", &Health::startingHealth)
      .field("currentHealth", &Health::currentHealth)
      .field("dead", &Health::dead)
      .field("iFramesDuration", &Health::iFramesDuration)
      .field("numberOfFlashes", &Health::numberOfFlashes)
      .field("components", &Health::components)
      .field("invulnerable", &Health::invulnerable);
  s.method("TakeDamage", &Health::TakeDamage).method("AddHealth", &Health::AddHealth);
}

Health& Health::of(gf::SceneObject& object) { return kit::componentOf<Health>(object); }

void Health::onCreate() {
  currentHealth = startingHealth;
  anim = getComponent<gf::AnimationController>();
  spriteRend = getComponent<gf::SpriteRenderer>();
}

void Health::onDisable() {
  // Also on destruction: the collision matrix outlives the scene.
  if (!invulnerable) return;
  // The flashing may have stopped in a red half, which would leave the sprite tinted.
  if (spriteRend) spriteRend->color = gf::Color::white();
  setInvulnerable(false);
}

void Health::TakeDamage(float _damage) {
  if (invulnerable) return;
  currentHealth = clamped(currentHealth - _damage);
  if (currentHealth > 0) {
    anim->setTrigger("hurt");
    startRoutine(Invunerability());
    return;
  }
  // The flag decides, not the health: an owner healed after death can reach 0 again without a
  // second "die".
  if (dead) return;
  anim->setTrigger("die");
  for (const gf::Ref<gf::Component>& c : components)
    c->setEnabled(false);
  dead = true;
}

void Health::AddHealth(float _value) { currentHealth = clamped(currentHealth + _value); }

gf::Routine Health::Invunerability() {
  setInvulnerable(true);
  // Each flash has a red and a white half: 2 s with 4 flashes gives 0.25 s per half. The test
  // avoids a division by zero.
  const float half = numberOfFlashes > 0 ? iFramesDuration / (numberOfFlashes * 2) : 0;
  for (int i = 0; i < numberOfFlashes; ++i) {
    spriteRend->color = {1, 0, 0, 0.5f};
    co_await gf::waitSeconds(half);
    spriteRend->color = gf::Color::white();
    co_await gf::waitSeconds(half);
  }
  setInvulnerable(false);
}

// A starting health of -5 would give `std::clamp` reversed bounds, which is undefined; here the
// result is 0.
float Health::clamped(float health) const {
  // Not std::clamp: a scene may give a negative starting health.
  return std::max(0.0f, std::min(health, startingHealth));
}

void Health::setInvulnerable(bool on) {
  invulnerable = on;
  // Only the player's invulnerability shields it from the traps; an enemy's would shield the
  // player too, and its own flag already turns hits away.
  if (object().layer() != kPlayerLayer) return;
  gf::Physics::ignoreLayerCollision(engine(), kInvulnerableLayerA, kInvulnerableLayerB, on);
}

GF_REGISTER_COMPONENT(Health)
