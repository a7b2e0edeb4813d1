#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class Button;
}
class BulletsBar;
class GoldScript;
class buletCountScript;
class player;

/// One card of the upgrade shop, bought once for 8 gold: a heart more, a fourth bullet or the
/// triple jump. A bought card's button stays non-interactable through a bought mark in saved
/// progress named after the button's object.
class upgrades : public gf::Component {
public:
  static constexpr int kPrice = 8;
  static constexpr float kHealthStep = 1.0f;
  static constexpr int kUpgradedBullets = 4;

  gf::Ref<GoldScript> gs;
  gf::Ref<::player> player;
  gf::Ref<gf::Button> upgradeButton;
  /// Shown when the gold does not cover the price.
  gf::Ref<gf::SceneObject> notEnough;
  gf::Ref<buletCountScript> bcs;
  gf::Ref<BulletsBar> bb;

  static void describe(gf::Schema<upgrades>& s);

  /// Keeps the card across scene loads, in place of a kept card of the same button, and locks
  /// its button when its bought mark is stored.
  void onCreate() override;

  /// Each buys its card: nothing when the button is not interactable; `notEnough` shown and
  /// nothing else when the gold is below the price; otherwise the upgrade, the gold left and the
  /// bought mark are stored.
  void healthcard() { UpgradeHealth(); }
  void healthcard2() { UpgradeHealth(); }
  void extraBullet();
  void tripleJump();

  const std::string& boughtMarkKey() const { return upgradeButtonKey; }

private:
  void replaceKeptCard();
  void UpgradeHealth();
  /// The two tests every purchase begins with.
  bool canBuy();
  void markBought();

  std::string upgradeButtonKey;
};
