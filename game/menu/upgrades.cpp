/*
 * Sells one upgrade per card and makes the sale last in the prefs. onCreate derives the card's
 * stored key from its button, retires an older kept card with that key, then keeps this one across
 * scene loads. A purchase passes canBuy, takes the price from GoldCount, changes the live player
 * or bullet objects, saves the new values and ends in markBought. The next card created for that
 * button reads the mark and starts locked.
 */
#include "game/menu/upgrades.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "game/level/GoldScript.hpp"
#include "game/player/BulletsBar.hpp"
#include "game/player/buletCountScript.hpp"
#include "game/player/player.hpp"
#include "game/progress/saved_progress.hpp"

void upgrades::describe(gf::Schema<upgrades>& s) {
  s.field("gs", &upgrades::gs)
      .field("player", &upgrades::player)
      .field("upgradeButton", &upgrades::upgradeButton)
      .field("notEnough", &upgrades::notEnough)
      .field("bcs", &upgrades::bcs)
      .field("bb", &upgrades::bb);
  s.method("healthcard", &upgrades::healthcard)
      .method("healthcard2", &upgrades::healthcard2)
      .method("extraBullet", &upgrades::extraBullet)
      .method("tripleJump", &upgrades::tripleJump);
}

void upgrades::onCreate() {
  // Must be set before replaceKeptCard, which finds the older card by comparing this key.
  upgradeButtonKey = progress::boughtMarkKey(upgradeButton->object().name());
  replaceKeptCard();
  engine().keepAcrossLoads(object());
  const gf::Prefs& prefs = engine().prefs();
  // Only ever locks: a card authored as locked stays so.
  if (prefs.hasKey(upgradeButtonKey) && prefs.getInt(upgradeButtonKey) == 1)
    upgradeButton->interactable = false;
}

void upgrades::replaceKeptCard() {
  // A returning start scene brings its cards again. The kept one of the same button refers to
  // the scene that went, so the new card takes its place and the kept scene holds one set.
  gf::Scene& kept = engine().persistentScene();
  for (upgrades* card : kept.findObjectsOfType<upgrades>(true))
    if (card != this && card->upgradeButtonKey == upgradeButtonKey) kept.destroy(card->object());
}

// Tests the lock first, so a bought card never brings up notEnough. With the price at 8, 8 gold
// passes and 7 does not.
bool upgrades::canBuy() {
  if (!upgradeButton->interactable) return false;
  if (gs->GoldCount < kPrice) {
    notEnough->setActive(true);
    return false;
  }
  return true;
}

void upgrades::markBought() {
  gf::Prefs& prefs = engine().prefs();
  prefs.setInt(upgradeButtonKey, 1);
  prefs.save();
}

void upgrades::UpgradeHealth() {
  if (!canBuy()) return;
  gs->GoldCount -= kPrice;
  // Maximum and current health rise together, so a player at 2 of 3 goes to 3 of 4; only the
  // maximum is saved.
  player->max_health += kHealthStep;
  player->currentHealth += kHealthStep;
  gf::Prefs& prefs = engine().prefs();
  prefs.setFloat(progress::kPlayerHealth, player->max_health);
  prefs.setInt(progress::kGoldCount, gs->GoldCount);
  prefs.save();
  upgradeButton->interactable = false;
  markBought();
}

void upgrades::extraBullet() {
  if (!canBuy()) return;
  upgradeButton->interactable = false;
  gs->GoldCount -= kPrice;
  // Set to 4 rather than raised by one; BulletsBar reads the saved slot count back in its onStart.
  bcs->maxBullets = kUpgradedBullets;
  bb->numOfBullets = kUpgradedBullets;
  gf::Prefs& prefs = engine().prefs();
  prefs.setInt(progress::kMaxBullets, kUpgradedBullets);
  prefs.setInt(progress::kNumOfBullets, bb->numOfBullets);
  prefs.setInt(progress::kGoldCount, gs->GoldCount);
  prefs.save();
  markBought();
}

void upgrades::tripleJump() {
  if (!canBuy()) return;
  gs->GoldCount -= kPrice;
  player->canJumpTrice = 1;
  gf::Prefs& prefs = engine().prefs();
  prefs.setInt(progress::kCanJumpTrice, 1);
  prefs.setInt(progress::kGoldCount, gs->GoldCount);
  prefs.save();
  upgradeButton->interactable = false;
  markBought();
}

GF_REGISTER_COMPONENT(upgrades)
