#include "game/enemies/enemy.hpp"

#include <algorithm>

#include "engine/audio/audio_module.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/io/template_store.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/enemies/heathBar.hpp"

namespace {

constexpr float kFlashSeconds = 0.1f;

} // namespace

void enemy::describe(gf::Schema<enemy>& s) {
  s.field("max_health", &enemy::max_health)
      .field("deathEffect", &enemy::deathEffect)
      .field("heathBar", &enemy::heathBar)
      .field("currentHealth", &enemy::currentHealth)
      .field("blood", &enemy::blood)
      .field("IsStunned", &enemy::IsStunned)
      .field("coin", &enemy::coin)
      .field("deathSound", &enemy::deathSound)
      .field("volume", &enemy::volume)
      .field("healthbar", &enemy::healthbar)
      .field("barrier", &enemy::barrier)
      .field("barrierEffect", &enemy::barrierEffect)
      .field("breakSound", &enemy::breakSound)
      .field("stunTime", &enemy::stunTime);
  s.method("TakeDamage", &enemy::TakeDamage)
      .method("ResetStunAfterSeconds", &enemy::ResetStunAfterSeconds);
}

void enemy::onStart() { currentHealth = max_health; }

void enemy::onUpdate() {
  if (heathBar)
    heathBar->UpdateEnemyHealthBar(max_health, currentHealth);
  else
    gf::Log::info("HeathBar is null!");

  if (currentHealth <= 0) die();
}

void enemy::TakeDamage(int damage) {
  if (healthbar) healthbar->setActive(true);
  IsStunned = true;
  stopRoutine(m_stun);
  m_stun = startRoutine(ResetStunAfterSeconds(std::max(stunTime, 0.0f)));
  currentHealth -= static_cast<float>(damage);
  gf::instantiate(scene(), blood, transform().position(), gf::Quat{});

  // Every hit starts its own reset. A hit inside an earlier flash would read red as the colour
  // to restore and leave the sprite red for good, so it restores the colour from before it.
  const gf::Ref<gf::SpriteRenderer> sprite = getComponent<gf::SpriteRenderer>();
  if (!scene().routines().running(m_flash)) m_unflashed = sprite->color;
  sprite->color = gf::Color::red();
  m_flash = startRoutine(ResetColorAfterHit(m_unflashed));
}

gf::Routine enemy::ResetColorAfterHit(gf::Color colour) {
  co_await gf::waitSeconds(kFlashSeconds);
  const gf::Ref<gf::SpriteRenderer> sprite = getComponent<gf::SpriteRenderer>();
  sprite->color = colour;
}

gf::Routine enemy::ResetStunAfterSeconds(float seconds) {
  co_await gf::waitSeconds(seconds);
  IsStunned = false;
}

void enemy::die() {
  // First, so that a missing reference below cannot bring the death step back next frame: the
  // destruction takes effect at the end of this one.
  scene().destroy(object());
  const gf::Vec3 here = transform().position();
  gf::playClipAtPoint(engine(), deathSound, here, volume);
  gf::instantiate(scene(), coin, here, gf::Quat{});
  gf::instantiate(scene(), deathEffect, here, gf::Quat{});
  if (barrier) {
    gf::instantiate(scene(), barrierEffect, barrier->transform().position(), gf::Quat{});
    barrier->setActive(false);
    breakSound->play();
  }
}

GF_REGISTER_COMPONENT(enemy)
