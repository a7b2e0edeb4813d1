#include "game/progress/saved_progress.hpp"

#include "engine/core/prefs.hpp"

#include "tests/support/case_name.hpp"
#include <gtest/gtest.h>

namespace {

using gf::Prefs;

// The exit door's write of the unlocked-level mark, with the New game erase that the start menu
// performs (erase everything, then store 0).
void newGame(Prefs& prefs) {
  prefs.deleteAll();
  prefs.setInt(progress::kUnlockedLvls, 0);
}

int levelSelectMark(const Prefs& prefs) {
  return prefs.getInt(progress::kUnlockedLvls, progress::kUnlockedLvlsDefault);
}

TEST(UnlockedLevelMark, FreshInstallCompletingTheFirstLevelUnlocksTheSecond) {
  Prefs prefs;
  ASSERT_FALSE(prefs.hasKey(progress::kUnlockedLvls));
  progress::recordLevelCompleted(prefs, 1);
  EXPECT_TRUE(prefs.hasKey(progress::kUnlockedLvls));
  EXPECT_EQ(levelSelectMark(prefs), 1); // level button 1 (the second level) is usable
}

using gftest::PrintTo;

struct MarkCase {
  const char* name;
  bool stored;
  int before;
  int completed;
  int after;
};

class MarkTable : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkTable, RaisesTheMarkOnlyToAGreaterBuildIndex) {
  const MarkCase& c = GetParam();
  Prefs prefs;
  if (c.stored) prefs.setInt(progress::kUnlockedLvls, c.before);
  progress::recordLevelCompleted(prefs, c.completed);
  EXPECT_EQ(levelSelectMark(prefs), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkTable,
    ::testing::Values(MarkCase{"freshLevel2", false, 0, 2, 2},
                      MarkCase{"freshStartScene", false, 0, 0, 0}, MarkCase{"next", true, 1, 2, 2},
                      MarkCase{"replayOld", true, 3, 1, 3}, MarkCase{"replaySame", true, 2, 2, 2},
                      // Stored values are used as they are, without range checks.
                      MarkCase{"negativeStored", true, -5, 1, 1},
                      MarkCase{"hugeStored", true, 1000, 4, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnlockedLevelMark, DoesNotSaveTheMark) {
  Prefs prefs;
  progress::recordLevelCompleted(prefs, 1);
  EXPECT_TRUE(prefs.dirty()); // committed by the next save of any writer
}

TEST(UnlockedLevelMark, AfterNewGameCompletingTheFirstLevelWritesOne) {
  Prefs prefs;
  prefs.setInt(progress::kUnlockedLvls, 5);
  prefs.setInt(progress::kGoldCount, 40);
  newGame(prefs);
  EXPECT_FALSE(prefs.hasKey(progress::kGoldCount));
  EXPECT_EQ(levelSelectMark(prefs), 0);
  progress::recordLevelCompleted(prefs, 1);
  EXPECT_EQ(levelSelectMark(prefs), 1);
}

TEST(SavedKeys, BoughtMarkIsTheButtonNameWithTheSuffix) {
  EXPECT_EQ(progress::boughtMarkKey("HealthCard"), "HealthCard_disabled");
  EXPECT_EQ(progress::boughtMarkKey(""), "_disabled");
}

} // namespace
