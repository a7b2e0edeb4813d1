/*
 * Draws the bullet stock as a row of images, gathered once in onStart and refreshed from the stock
 * and numOfBullets in onUpdate.
 */
#include "game/player/BulletsBar.hpp"

#include "engine/core/prefs.hpp"
#include "engine/ui/image.hpp"
#include "game/player/buletCountScript.hpp"
#include "game/progress/saved_progress.hpp"

void BulletsBar::describe(gf::Schema<BulletsBar>& s) {
  s.field("numOfBullets", &BulletsBar::numOfBullets)
      .field("bullets", &BulletsBar::bullets)
      .field("Currentbullets", &BulletsBar::Currentbullets)
      .field("fullBullet", &BulletsBar::fullBullet)
      .field("emptyBullet", &BulletsBar::emptyBullet)
      .field("bcs", &BulletsBar::bcs);
}

void BulletsBar::onStart() {
  // Drops entries set through the schema, so the list holds just the images found here.
  bullets.clear();
  for (gf::Image* image : object().getComponentsInChildren<gf::Image>())
    bullets.emplace_back(image);
  numOfBullets = prefs().getInt(progress::kNumOfBullets, progress::kNumOfBulletsDefault);
}

void BulletsBar::onUpdate() {
  Currentbullets = static_cast<float>(bcs->bulletCount);
  for (std::size_t k = 0; k < bullets.size(); ++k) {
    gf::Image& slot = *bullets[k];
    const float index = static_cast<float>(k);
    // With a stock of 2 and numOfBullets at 3, slots 0 and 1 are full, slot 2 is empty and slot 3
    // is hidden.
    slot.sprite = Currentbullets > index ? fullBullet : emptyBullet;
    slot.setEnabled(static_cast<int>(k) < numOfBullets);
  }
}

GF_REGISTER_COMPONENT(BulletsBar)
