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
  DrainHealthBarCoroutine = restartRoutine(DrainHealthBarCoroutine, DrainHealthBar());
}

gf::Routine heathBar::DrainHealthBar() {
  const float start = image->fillAmount;
  float elapsed = 0;
  while (elapsed < timeToDrain) {
    elapsed += time().deltaTime();
    image->fillAmount = start + std::clamp(elapsed / timeToDrain, 0.0f, 1.0f) * (target - start);
    co_await gf::nextFrame();
  }
  image->fillAmount = target;
  object().setActive(false);
}

GF_REGISTER_COMPONENT(heathBar)
