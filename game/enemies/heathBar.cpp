#include "game/enemies/heathBar.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/ui/image.hpp"

void heathBar::describe(gf::Schema<heathBar>& s) {
  s.field("timeToDrain", &heathBar::timeToDrain)
      .field("image", &heathBar::image)
      .field("target", &heathBar::target);
}

void heathBar::onStart() { image = getComponent<gf::Image>(); }

void heathBar::UpdateEnemyHealthBar(float maxHealth, float currentHealth) {
  target = currentHealth / maxHealth;
  object().setActive(true);
  // The enemy restarts the drain every frame. A fresh drain's first step leaves it waiting for
  // the next frame with the state `beginDrain` sets, so the waiting one is kept and begun anew;
  // without an image the fresh routine reports the missing reference itself.
  if (image && rewaitRoutine(DrainHealthBarCoroutine)) {
    if (!beginDrain()) stopRoutine(DrainHealthBarCoroutine);
    return;
  }
  DrainHealthBarCoroutine = restartRoutine(DrainHealthBarCoroutine, DrainHealthBar());
}

gf::Routine heathBar::DrainHealthBar() {
  for (bool going = beginDrain(); going; going = drainStep())
    co_await gf::nextFrame();
}

bool heathBar::beginDrain() {
  m_start = image->fillAmount;
  m_elapsed = 0;
  return drainStep();
}

bool heathBar::drainStep() {
  if (!(m_elapsed < timeToDrain)) {
    image->fillAmount = target;
    object().setActive(false);
    return false;
  }
  m_elapsed += time().deltaTime();
  image->fillAmount =
      m_start + std::clamp(m_elapsed / timeToDrain, 0.0f, 1.0f) * (target - m_start);
  return true;
}

GF_REGISTER_COMPONENT(heathBar)
