#include "game/player/PlayerHealthBar.hpp"

#include "engine/core/scene_manager.hpp"
#include "engine/ui/image.hpp"
#include "game/player/player.hpp"

void PlayerHealthBar::describe(gf::Schema<PlayerHealthBar>& s) {
  s.field("numOfHearts", &PlayerHealthBar::numOfHearts)
      .field("hearts", &PlayerHealthBar::hearts)
      .field("health", &PlayerHealthBar::health)
      .field("fullHeart", &PlayerHealthBar::fullHeart)
      .field("emptyHeart", &PlayerHealthBar::emptyHeart)
      .field("player", &PlayerHealthBar::player);
  s.method("RestartLevelWithDelay", &PlayerHealthBar::RestartLevelWithDelay);
}

void PlayerHealthBar::onStart() {
  hearts.clear();
  for (gf::Image* image : object().getComponentsInChildren<gf::Image>())
    hearts.emplace_back(image);
}

void PlayerHealthBar::onUpdate() {
  const Seen& seen = watch();

  // One restart for the death; the reload replaces the bar with the rest of the scene.
  if (seen.currentHealth <= 0 && !m_restarting) {
    m_restarting = true;
    startRoutine(RestartLevelWithDelay());
  }

  numOfHearts = seen.maxHealth;
  health = seen.currentHealth;

  for (std::size_t k = 0; k < hearts.size(); ++k) {
    gf::Image& heart = *hearts[k];
    const float index = static_cast<float>(k);
    heart.sprite = health > index ? fullHeart : emptyHeart;
    heart.setEnabled(index < numOfHearts);
  }
}

const PlayerHealthBar::Seen& PlayerHealthBar::watch() {
  // Once the character is destroyed its handle reads null; the bar goes on with the values it
  // saw last, so a character that died stays dead. A bar that never saw one does nothing.
  if (player || !m_hasSeen) {
    m_seen = {player->max_health, player->currentHealth};
    m_hasSeen = true;
  }
  return m_seen;
}

gf::Routine PlayerHealthBar::RestartLevelWithDelay() {
  co_await gf::waitSeconds(0.8);
  scenes().reloadActiveScene();
}

GF_REGISTER_COMPONENT(PlayerHealthBar)
