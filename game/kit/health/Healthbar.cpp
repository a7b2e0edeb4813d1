/*
 * Converts the player's health into image fill through one shared helper, at start for the total
 * image and every frame for the current one.
 */
#include "game/kit/health/Healthbar.hpp"

#include <algorithm>

#include "engine/ui/image.hpp"
#include "game/kit/health/Health.hpp"

namespace {

// Fill amounts live in 0..1.
float fillFor(const Health& health) {
  // Health 3 fills 0.3 of the image; 12 would give 1.2 and is cut to 1.
  return std::clamp(health.currentHealth / Healthbar::kUnitsPerBar, 0.0f, 1.0f);
}

} // namespace

void Healthbar::describe(gf::Schema<Healthbar>& s) {
  s.field("playerHealth", &Healthbar::playerHealth)
      .field("totalhealthBar", &Healthbar::totalhealthBar)
      .field("currenthealthBar", &Healthbar::currenthealthBar);
}

void Healthbar::onStart() { totalhealthBar->fillAmount = fillFor(*playerHealth); }

void Healthbar::onUpdate() { currenthealthBar->fillAmount = fillFor(*playerHealth); }

GF_REGISTER_COMPONENT(Healthbar)
