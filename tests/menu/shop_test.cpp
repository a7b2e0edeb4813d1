/*
 * Buys upgrades through the shop cards and checks that one purchase reaches all it should: the
 * gold counter, the character's abilities, the stored progress and the card's button. Each
 * purchase here costs 8 gold, taken from the counter in the scene, so tests set the amount there
 * and not in the store. A bought card leaves a mark in the store that locks its button when the
 * scene is created again. The cards live in the persistent scene, so coming back to the start
 * scene must replace them and not add more.
 */
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/ui/text.hpp"
#include "game/player/BulletsBar.hpp"
#include "game/player/buletCountScript.hpp"
#include "game/player/player.hpp"
#include "game/progress/saved_progress.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace menutest {
namespace {

class Shop : public Start {
public:
  // The counter fills itself from the store on its first frame, so this frame must pass before
  // `withGold`, or the amount would be overwritten.
  void SetUp() override { frames(1); }
  void withGold(int amount) { gold().GoldCount = amount; }
  bool notEnough() { return object("Canvas/Shop/NotEnough").activeSelf(); }
};

TEST_F(Shop, ExactlyThePriceBuysTheCardAndStoresEverything) {
  withGold(8);
  card("HealthCard1").healthcard();
  EXPECT_EQ(gold().GoldCount, 0);
  EXPECT_EQ(hero().max_health, 5.0f);
  EXPECT_EQ(hero().currentHealth, 5.0f);
  EXPECT_EQ(prefs().getFloat(progress::kPlayerHealth), 5.0f);
  // The fallback of -1 proves that the 0 left over was really stored.
  EXPECT_EQ(prefs().getInt(progress::kGoldCount, -1), 0);
  EXPECT_EQ(prefs().getInt("HealthButton1_disabled"), 1);
  EXPECT_FALSE(prefs().dirty());
  EXPECT_FALSE(button("Shop/HealthButton1").interactable);
  EXPECT_FALSE(notEnough());
}

TEST_F(Shop, OneGoldShortShowsTheNoticeAndChangesNothing) {
  withGold(7);
  card("JumpCard").tripleJump();
  EXPECT_TRUE(notEnough());
  EXPECT_EQ(gold().GoldCount, 7);
  EXPECT_EQ(hero().canJumpTrice, 0);
  // An empty store shows that the refused purchase wrote neither gold nor ability nor mark.
  EXPECT_TRUE(prefs().values().empty());
  EXPECT_TRUE(button("Shop/JumpButton").interactable);
}

TEST_F(Shop, ABoughtCardCannotBeBoughtAgain) {
  withGold(20);
  card("JumpCard").tripleJump();
  // The second call must change nothing: 20 - 8 leaves 12, whereas paying twice would leave 4.
  card("JumpCard").tripleJump();
  EXPECT_EQ(gold().GoldCount, 12);
  EXPECT_EQ(hero().canJumpTrice, 1);
  EXPECT_EQ(prefs().getInt(progress::kCanJumpTrice), 1);
}

// The second card builds on what the first one reached: health goes from 4 to 5 and then to 6, and
// 16 gold pays for both.
TEST_F(Shop, BothHealthCardsRaiseTheStoredHealthByOneEach) {
  withGold(16);
  card("HealthCard1").healthcard();
  card("HealthCard2").healthcard2();
  EXPECT_EQ(hero().max_health, 6.0f);
  EXPECT_EQ(prefs().getFloat(progress::kPlayerHealth), 6.0f);
  EXPECT_EQ(prefs().getInt("HealthButton2_disabled"), 1);
  EXPECT_EQ(gold().GoldCount, 0);
}

TEST_F(Shop, TheExtraBulletSetsCapAndSlotsToFourWhateverTheyWere) {
  auto& stock = *object("Player1").getComponent<buletCountScript>();
  auto& bar = *object("Canvas/Bullets").getComponent<BulletsBar>();
  // Starting from 6 and 2, neither of them 4, shows that the card sets a fixed value and does not
  // add one. Adding would give 7 and 3.
  stock.maxBullets = 6;
  bar.numOfBullets = 2;
  withGold(9);
  card("BulletCard").extraBullet();
  EXPECT_EQ(stock.maxBullets, 4);
  EXPECT_EQ(bar.numOfBullets, 4);
  EXPECT_EQ(prefs().getInt(progress::kMaxBullets), 4);
  EXPECT_EQ(prefs().getInt(progress::kNumOfBullets), 4);
  EXPECT_EQ(prefs().getInt(progress::kGoldCount), 1);
  EXPECT_EQ(prefs().getInt("BulletButton_disabled"), 1);
}

TEST_F(Shop, AStoredMarkLocksTheCardWhenTheSceneIsCreated) {
  restartWith([](gf::Prefs& p) {
    p.setInt("JumpButton_disabled", 1);
    p.setInt("HealthButton1_disabled", 2); // only 1 means bought
  });
  // The lock is in place although the shop panel has not been opened, so it does not depend on the
  // panel being shown.
  EXPECT_FALSE(shown("Shop"));
  EXPECT_FALSE(button("Shop/JumpButton").interactable);
  EXPECT_TRUE(button("Shop/HealthButton1").interactable);
  EXPECT_EQ(card("JumpCard").boughtMarkKey(), "JumpButton_disabled");
}

TEST_F(Shop, AReturningStartSceneReplacesTheKeptCards) {
  // With the scene from SetUp this makes three visits. Cards that piled up would number 12 and not
  // 4.
  for (int visit = 0; visit < 2; ++visit)
    restartWith([](gf::Prefs&) {});
  const std::vector<::upgrades*> kept =
      engine.persistentScene().findObjectsOfType<::upgrades>(true);
  EXPECT_EQ(kept.size(), 4u) << "one set";
  for (const ::upgrades* c : kept)
    EXPECT_TRUE(c->upgradeButton && c->gs) << c->boughtMarkKey() << " refers to the scene now";
  // Buying after the visits proves that the surviving card works on the current scene's counter
  // and button, not on those of an earlier visit.
  withGold(8);
  card("JumpCard").tripleJump();
  EXPECT_EQ(gold().GoldCount, 0);
  EXPECT_FALSE(button("Shop/JumpButton").interactable);
}

TEST_F(Shop, ThePanelOpensWithTheNoticeHiddenAndTheCoinDisplayShown) {
  withGold(0);
  // A purchase without gold brings up the notice, so that opening the shop has something to hide.
  card("HealthCard1").healthcard();
  ASSERT_TRUE(notEnough());
  manager().OnclickShop();
  EXPECT_FALSE(notEnough());
  // The gold text is written during a frame, so one has to pass before it is read.
  frames(1);
  EXPECT_EQ(object("Canvas/CoinUI/GoldText").getComponent<gf::Text>()->text, "0");
}

} // namespace
} // namespace menutest
