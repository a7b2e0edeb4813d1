/*
 * Checks the gold counter and the healing coin by placing the character on them. The counter holds
 * a running total and the total the level began with; both are read from the store on a first
 * frame, and picking up gold changes just the running one. The fixture runs no frame of its own,
 * so a test can write the store first and then let the first frame read it. Saving, restarting and
 * reloading are then compared by what they do to the two totals and the store.
 */
#include "engine/core/prefs.hpp"
#include "engine/ui/text.hpp"
#include "game/level/coinScript.hpp"
#include "game/progress/saved_progress.hpp"
#include "tests/level/course.hpp"
#include "tests/support/case_name.hpp"

namespace leveltest {
namespace {

class Gold : public Course {
public:
  std::string shownGold() { return object("Canvas/GoldText").getComponent<gf::Text>()->text; }
  // Counts the objects of that name in the whole active scene, so it gives one per piece taken
  // while the effects last.
  std::size_t sparkles() {
    std::size_t n = 0;
    engine.activeScene().forEachObject([&](gf::SceneObject& o) { n += o.name() == "GoldSparkle"; });
    return n;
  }
};

TEST_F(Gold, TheCounterStartsFromTheSavedTotalAndCountsTwoPiecesTouchedInOneStep) {
  engine.prefs().setInt(progress::kGoldCount, 10);
  frames(1);
  EXPECT_EQ(gold().GoldCount, 10);
  EXPECT_EQ(gold().GoldSoFar, 10);
  EXPECT_EQ(shownGold(), "10");

  standAt(6.15f); // over Gold1 and Gold2 at once
  EXPECT_EQ(gold().GoldCount, 12);
  EXPECT_EQ(shownGold(), "12");
  EXPECT_EQ(gold().GoldSoFar, 10) << "the door counts 2 for this level";
  EXPECT_FALSE(exists("Gold1"));
  EXPECT_FALSE(exists("Gold2"));
  EXPECT_EQ(sparkles(), 2u);
  EXPECT_EQ(voicesOf("gold_pickup"), 2) << "one sound per piece, overlapping";
  EXPECT_EQ(stored(progress::kGoldCount), 10) << "nothing is stored before the exit door";
}

TEST_F(Gold, AFreshInstallStartsAtZero) {
  frames(1);
  EXPECT_EQ(gold().GoldCount, 0);
  EXPECT_EQ(shownGold(), "0");
  standAt(9);
  EXPECT_EQ(gold().GoldCount, 1);
}

TEST_F(Gold, TheNumberFollowsChangesMadeByOthersEveryFrame) {
  frames(1);
  // Changes the field directly, with no pickup involved, so the text can follow only by reading
  // the counter again on the next frame.
  gold().GoldCount = 37; // as the shop does when it takes its price
  frames(1);
  EXPECT_EQ(shownGold(), "37");
}

TEST_F(Gold, OtherTriggersAreNotGold) {
  frames(1);
  standAt(-6);  // the coin, at full health
  standAt(-12); // the key
  EXPECT_EQ(gold().GoldCount, 0);
  EXPECT_TRUE(exists("Coin"));
}

TEST_F(Gold, SaveGoldCountStoresAndSaves) {
  frames(1);
  standAt(9);
  gold().SaveGoldCount();
  EXPECT_EQ(stored(progress::kGoldCount), 1);
  EXPECT_FALSE(engine.prefs().dirty());
}

TEST_F(Gold, RestartLevelRereadsTheStoreAndKeepsGoldSoFar) {
  engine.prefs().setInt(progress::kGoldCount, 5);
  frames(1);
  standAt(9);
  // The counter stands at 6 and the store at 5, so 2 differs from both and any overwriting would
  // show.
  gold().GoldSoFar = 2; // any value: the restart leaves it alone
  gold().RestartLevel();
  EXPECT_EQ(gold().GoldCount, 5);
  EXPECT_EQ(shownGold(), "5");
  EXPECT_EQ(gold().GoldSoFar, 2);
}

TEST_F(Gold, AReloadedLevelLosesTheUnsavedGoldAndPutsThePiecesBack) {
  engine.prefs().setInt(progress::kGoldCount, 4);
  frames(1);
  standAt(9);
  ASSERT_EQ(gold().GoldCount, 5);
  engine.scenes().loadScene(engine.scenes().activeSceneName()); // what death does
  // The two frames cover the requested load and the first frame of the reloaded scene, in which
  // its new counter reads 4 from the store.
  frames(2);
  EXPECT_TRUE(exists("Gold3"));
  EXPECT_EQ(gold().GoldCount, 4);
  EXPECT_EQ(gold().GoldSoFar, 4);
}

TEST_F(Gold, TheFillThatPlayerDoesGivesTheSameCounterInEitherOrder) {
  engine.prefs().setInt(progress::kGoldCount, 8);
  frames(1);
  standAt(9);
  // A second fill replaces both totals: the unsaved piece is dropped, and 9 goes back to the
  // stored 8.
  gold().fillFromStore();
  EXPECT_EQ(gold().GoldCount, 8);
  EXPECT_EQ(gold().GoldSoFar, 8);
  EXPECT_EQ(shownGold(), "8");
}

TEST_F(Gold, TheCharacterFillsItsCounterOnItsOwnFirstFrame) {
  engine.prefs().setInt(progress::kGoldCount, 6);
  // With the counter switched off, the totals and the text can come only from the character's own
  // fill.
  gold().setEnabled(false); // the counter's own first frame does not run
  frames(1);
  EXPECT_EQ(gold().GoldCount, 6);
  EXPECT_EQ(gold().GoldSoFar, 6);
  EXPECT_EQ(shownGold(), "6");
}

using gftest::PrintTo;

// `after` is the health expected after the touch, and `taken` tells whether the coin is gone.
struct CoinCase {
  const char* name;
  float maxHealth, health, power;
  float after;
  bool taken;
};

class Coins : public Course, public ::testing::WithParamInterface<CoinCase> {};

// Health must be below the maximum for the coin to work, and the sum is not cut: 3.5 of 4 plus 1
// gives 4.5. At 4 of 4, or already at 4.5, nothing is added, no sound plays and the coin stays.
TEST_P(Coins, HealOnlyAHurtCharacterWithoutACap) {
  const CoinCase& c = GetParam();
  frames(1);
  hero().max_health = c.maxHealth;
  hero().currentHealth = c.health;
  object("Player1").getComponent<coinScript>()->coinPower = c.power;
  standAt(-6);
  EXPECT_FLOAT_EQ(hero().currentHealth, c.after);
  EXPECT_EQ(exists("Coin"), !c.taken);
  EXPECT_EQ(voicesOf("coin_pickup"), c.taken ? 1 : 0);
  if (c.taken) return;
  // A coin left lying is taken once the character is hurt and touches it anew.
  hero().currentHealth = c.maxHealth - 1;
  // Steps off the coin at x -6, since a new touch needs the character to leave it first.
  standAt(0);
  standAt(-6);
  EXPECT_FALSE(exists("Coin"));
}

INSTANTIATE_TEST_SUITE_P(Cases, Coins,
                         ::testing::Values(CoinCase{"hurtByHalf", 4, 3.5f, 1, 4.5f, true},
                                           CoinCase{"strongCoin", 4, 1, 2.5f, 3.5f, true},
                                           CoinCase{"fullHealth", 4, 4, 1, 4, false},
                                           CoinCase{"aboveMax", 4, 4.5f, 1, 4.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace leveltest
