/*
 * Calls the start menu and the level selection directly and checks panels, level buttons and
 * stored progress. The stored mark is the link between them: it decides which level buttons are
 * usable when the menu opens and, while the menu stays open, on later frames too. A new game
 * clears the store, writes the mark back as 0 and brings the open menu in line at once. Panel
 * tests call the manager's operations by name.
 */
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "game/progress/saved_progress.hpp"
#include "tests/menu/menu_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace menutest {
namespace {

// Gives the buttons in level order, so an expected list reads as level 1, 2, 3.
std::vector<bool> usable(Start& s) {
  return {s.button("LvlMenu1/Level1").interactable, s.button("LvlMenu1/Level2").interactable,
          s.button("LvlMenu2/Level3").interactable};
}

// Level n is usable from a mark of n - 1 on. Mark 1 gives levels 1 and 2, and any mark from 2 up
// gives all three.
struct MarkCase {
  int mark; // -1: not stored
  std::vector<bool> buttons;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << "mark " << c.mark; }

class LevelButtons : public Start, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(LevelButtons, FollowTheUnlockedMarkWhenTheMenuOpens) {
  // For -1 the key stays unwritten, so this case covers a store without a mark, which must act
  // like mark 0.
  if (GetParam().mark >= 0) prefs().setInt(progress::kUnlockedLvls, GetParam().mark);
  frames(1);
  menu().OnClickPlay();
  // No frame runs after the call, so the buttons must be set by the opening itself.
  EXPECT_EQ(usable(*this), GetParam().buttons);
  EXPECT_EQ(levelSelectionMenuManager::UnlockedLvls, std::max(GetParam().mark, 0));
}

INSTANTIATE_TEST_SUITE_P(Marks, LevelButtons,
                         ::testing::Values(MarkCase{-1, {true, false, false}},
                                           MarkCase{0, {true, false, false}},
                                           MarkCase{1, {true, true, false}},
                                           MarkCase{2, {true, true, true}},
                                           MarkCase{7, {true, true, true}}));

TEST_F(Start, AnOpenMenuLocksButtonsAgainWhenTheMarkDrops) {
  prefs().setInt(progress::kUnlockedLvls, 2);
  // The menu is opened with all three levels free, so the later drop to 0 has something to lock.
  // One frame is enough for it to be noticed.
  menu().OnClickPlay();
  frames(1);
  prefs().setInt(progress::kUnlockedLvls, 0);
  frames(1);
  EXPECT_EQ(usable(*this), (std::vector<bool>{true, false, false}));
}

TEST_F(Start, AClosedMenuDoesNotFollowTheStore) {
  menu().OnClickPlay();
  frames(1);
  // Back hides the panel that carries the manager, so the mark raised afterwards is not taken up
  // and the buttons keep their state.
  manager().OnclickBack();
  prefs().setInt(progress::kUnlockedLvls, 2);
  frames(1);
  EXPECT_EQ(usable(*this), (std::vector<bool>{true, false, false}));
}

// `operation` is the method's registered name; the two lists are panel paths under "Canvas".
struct PanelCase {
  const char* operation;
  std::vector<std::string> shows;
  std::vector<std::string> hides;
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.operation; }

class Panels : public Start, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(Panels, EachOperationShowsAndHidesItsPanels) {
  frames(1);
  // Every listed panel is first put in the opposite state, so an operation that does nothing fails
  // and cannot pass on the scene's initial state.
  for (const std::string& p : GetParam().hides)
    object("Canvas/" + p).setActive(true);
  for (const std::string& p : GetParam().shows)
    object("Canvas/" + p).setActive(false);
  object("Canvas/Shop/NotEnough").setActive(true);
  // Called through the registry by name, so a method that is not registered under that name fails
  // here too.
  gf::callMethod(manager(), GetParam().operation, {});
  for (const std::string& p : GetParam().shows)
    EXPECT_TRUE(shown(p)) << p;
  for (const std::string& p : GetParam().hides)
    EXPECT_FALSE(shown(p)) << p;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Panels,
    ::testing::Values(
        PanelCase{"OnclickBack", {"UI"}, {"LevelSelect"}},
        PanelCase{"OnClickAct1", {"LvlMenu1"}, {"LevelSelect", "Home"}},
        PanelCase{"OnClickAct2", {"LvlMenu2"}, {"LevelSelect", "Home"}},
        PanelCase{"backToActMenu", {"ActMenu"}, {"Home", "Shop", "CoinUI", "LvlMenu1", "LvlMenu2"}},
        PanelCase{"backToHome", {"Home", "ResetButton"}, {"LevelSelect", "Settings"}},
        PanelCase{"OnclickSettings", {"Settings"}, {"Home", "LevelSelect"}},
        PanelCase{"OnclickShop", {"CoinUI", "Shop"}, {"ActMenu", "Shop/NotEnough"}}));

TEST_F(Start, BackWritesItsLogLine) {
  gf::LogCapture log;
  manager().OnclickBack();
  EXPECT_TRUE(log.contains("jis"));
}

TEST_F(Start, ALevelIsLoadedByNameEvenWhenItsButtonIsLocked) {
  gf::LogCapture log;
  // The number is kept even though the load fails: `currentLevel` becomes 12 while the start scene
  // stays active.
  manager().OnClickLevel(12);
  frames(1);
  EXPECT_EQ(levelSelectionMenuManager::currentLevel, 12);
  // No "level 12" exists: the manager asked for it by that name and the scene stays.
  EXPECT_TRUE(log.contains("'level 12'"));
  EXPECT_EQ(engine.scenes().activeSceneName(), sceneName("menu", "start"));
}

TEST_F(Start, NewGameErasesEverythingButTheMarkAndOpensTheLevelMenu) {
  prefs().setInt(progress::kGoldCount, 10);
  prefs().setInt(progress::kUnlockedLvls, 2);
  prefs().setInt(progress::boughtMarkKey("HealthButton1"), 1);
  frames(1);
  // Opens the menu with all levels usable, so the locking done by the new game shows as a change.
  menu().OnClickPlay();
  ASSERT_EQ(usable(*this), (std::vector<bool>{true, true, true}));
  object("Canvas/Settings").setActive(true);

  gf::LogCapture log;
  menu().OnClickNewGame();
  // Must hold before the two lines are read by index.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "New game button clicked. Clearing SaveVault...");
  EXPECT_EQ(log.lines()[1].text, "SaveVault cleared. UnlockedLvls is now: 0");
  // Three values were stored; the mark is the one that is left, now 0 instead of 2. Gold and the
  // bought card are gone.
  EXPECT_EQ(prefs().values().size(), 1u);
  EXPECT_EQ(prefs().getInt(progress::kUnlockedLvls, -1), 0);
  EXPECT_FALSE(prefs().dirty()) << "saved";
  EXPECT_EQ(usable(*this), (std::vector<bool>{true, false, false})) << "locked at once";
  EXPECT_FALSE(shown("UI"));
  EXPECT_TRUE(shown("LevelSelect"));
  EXPECT_TRUE(shown("Home"));
  EXPECT_FALSE(shown("Settings"));
}

} // namespace
} // namespace menutest
