/*
 * Runs a character through a small course and checks what the exit door does with the keys and
 * gold it brings. A test places the character on pieces, key and door, lets whole frames pass,
 * then reads the door's fields, the stored progress, the finish menu and the time scale.
 * Completion is a timed sequence measured from the first touch: the door's trigger at 0.1 s, the
 * menu at 0.5 s and the freeze at 1 s. The checks therefore sit between those moments. Later tests
 * follow the next-level button through the transition into another scene, with build lists that do
 * or do not hold an ending.
 */
#include <string>

#include "engine/animation/animation_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/ui/button.hpp"
#include "game/progress/saved_progress.hpp"
#include "tests/level/course.hpp"
#include "tests/support/case_name.hpp"

namespace leveltest {
namespace {

// The inherited constructors let LastLevel start the same course on a build list of its own.
class Door : public Course {
public:
  using Course::Course;
  // One frame runs before a test body, so work done on first frames, such as the door finding the
  // key component and the counter reading the store, is already over.
  void SetUp() override { frames(1); }
  // Adds three bools, so it tells how many stars are on but not which. It reads each star's own
  // switch, which is why stars count even while the finish menu around them is still hidden.
  int starsShown() {
    return shown("Canvas/FinishMenu/Star1") + shown("Canvas/FinishMenu/Star2") +
           shown("Canvas/FinishMenu/Star3");
  }
  float timeScale() { return engine.time().timeScale(); }
  void pressNext() { object("Canvas/FinishMenu/NextButton").getComponent<gf::Button>()->Press(); }
  gf::AnimationController& transition() {
    return *object("Main Camera/Transition").getComponent<gf::AnimationController>();
  }
  int buildIndex() { return engine.scenes().activeSceneBuildIndex(); }
};

TEST_F(Door, TheKeyIsCountedAndTaken) {
  standAt(-12);
  EXPECT_EQ(keys().keys, 1);
  EXPECT_FALSE(exists("Key"));
  EXPECT_TRUE(sound("Player1/KeySound").isPlaying());
  EXPECT_EQ(door().ks.get(), &keys()) << "found on the door's first frame";
}

TEST_F(Door, CompletingSavesTheGoldShowsTheMenuAndThenFreezesTime) {
  // SetUp's frame has already filled the counter from the store, so a total written now is seen
  // only after the scene is loaded again.
  engine.prefs().deleteAll();
  engine.prefs().setInt(progress::kGoldCount, 10);
  engine.scenes().loadNow(engine.scenes().activeSceneName()); // start again from the store
  frames(1);
  // x 6.15 lies between the pieces at 6 and 6.3, so both are touched. The counter goes from 10 to
  // 12 and the door gets 12 - 10 = 2 for this level.
  standAt(6.15f); // two pieces
  finish();

  EXPECT_TRUE(door().levelCompleted);
  EXPECT_EQ(door().ThisLvlGold, 2);
  EXPECT_EQ(starsShown(), 2);
  EXPECT_TRUE(shown("Canvas/FinishMenu/Star2"));
  EXPECT_EQ(stored(progress::kGoldCount), 12);
  EXPECT_EQ(stored(progress::kUnlockedLvls), buildIndex());
  EXPECT_FALSE(engine.prefs().dirty()) << "the mark is saved with the gold";
  EXPECT_FALSE(shown("Canvas/FinishMenu"));

  // The waits add up to about 0.2, 0.4, 0.6, 0.9 and 1.1 s after the touch. Each lies some 0.1 s
  // from the nearest event, so a frame of rounding cannot change a result.
  frames(framesOf(0.2f));
  EXPECT_EQ(door().anim->currentStateName(), "Open") << "the door's trigger came at 0.1 s";
  frames(framesOf(0.2f));
  EXPECT_FALSE(shown("Canvas/FinishMenu"));
  frames(framesOf(0.2f));
  EXPECT_TRUE(shown("Canvas/FinishMenu")) << "the menu came at 0.5 s";
  frames(framesOf(0.3f));
  EXPECT_EQ(timeScale(), 1.0f);
  frames(framesOf(0.2f));
  EXPECT_EQ(timeScale(), 0.0f) << "frozen from 1 s on";
  // Frames still run at time scale 0, so 30 more of them must leave the height exactly as it was.
  const gf::Vec3 frozenAt = object("Player1").transform().position();
  frames(30);
  EXPECT_EQ(object("Player1").transform().position().y, frozenAt.y);
}

using gftest::PrintTo;

// `levelGold` is the counter's gain since the level began, and may be negative.
struct StarCase {
  int levelGold;
  int stars;
};
void PrintTo(const StarCase& c, std::ostream* os) { *os << c.levelGold << " gold"; }

class Stars : public Door, public ::testing::WithParamInterface<StarCase> {};

// The counter is set by hand, which allows totals the course's pieces cannot give. With levelGold
// 4 the counter holds 11 against 7 at the start: the door reports 4, shows no star and still
// stores 11.
TEST_P(Stars, OnePerGoldPieceOfThisLevelAndNoneBeyondThree) {
  const StarCase& c = GetParam();
  gold().GoldSoFar = 7;
  gold().GoldCount = 7 + c.levelGold;
  finish();
  EXPECT_EQ(door().ThisLvlGold, c.levelGold);
  EXPECT_EQ(starsShown(), c.stars);
  EXPECT_EQ(stored(progress::kGoldCount), 7 + c.levelGold) << "stored whatever the stars";
}

INSTANTIATE_TEST_SUITE_P(Cases, Stars,
                         ::testing::Values(StarCase{0, 0}, StarCase{1, 1}, StarCase{2, 2},
                                           StarCase{3, 3}, StarCase{4, 0}, StarCase{-1, 0}),
                         [](const auto& info) {
                           // Test names may not hold a minus sign, so the negative case gets a
                           // word where "gold-1" would be refused.
                           const int gold = info.param.levelGold;
                           return gold < 0 ? "lessThanAtStart" : "gold" + std::to_string(gold);
                         });

TEST_F(Door, WithoutTheKeyNothingHappensUntilTheCharacterComesBackWithIt) {
  standAt(20);
  EXPECT_FALSE(door().levelCompleted);
  EXPECT_FALSE(engine.prefs().hasKey(progress::kGoldCount));
  // 1.2 s is longer than the 1 s after which a completed level freezes, so a time scale of 1 shows
  // that no completion was under way.
  frames(framesOf(1.2f));
  EXPECT_EQ(timeScale(), 1.0f);
  finish();
  EXPECT_TRUE(door().levelCompleted);
}

TEST_F(Door, TwoKeysDoNotOpenIt) {
  standAt(-12);
  standAt(-16);
  // Stops here unless both keys were taken; otherwise a closed door would prove nothing about a
  // count of 2. The door accepts a count of 1, and neither 0 nor 2.
  ASSERT_EQ(keys().keys, 2);
  standAt(20);
  EXPECT_FALSE(door().levelCompleted);
}

TEST_F(Door, OnlyTheObjectNamedPlayer1CompletesTheLevel) {
  // The key count is already right, so the crate can be turned away only for what it is, not for a
  // lacking key.
  keys().keys = 1;
  object("Crate").transform().setPosition({20, 0.5f, 0});
  frames(2);
  EXPECT_FALSE(door().levelCompleted);
  standAt(20, 1);
  EXPECT_TRUE(door().levelCompleted);
}

TEST_F(Door, TheGoldIsSavedOnceEvenWhenTheDoorIsTouchedAgain) {
  standAt(9);
  finish();
  ASSERT_EQ(stored(progress::kGoldCount), 1);
  // Makes a second save visible: the counter now stands at 6, so saving again would store 6 where
  // 1 is expected.
  gold().GoldCount += 5;
  // Leaves the door, so that the next placement is a fresh touch.
  standAt(15);
  standAt(20); // within the first second, before the freeze
  EXPECT_EQ(stored(progress::kGoldCount), 1);
  EXPECT_EQ(door().ThisLvlGold, 1);
  EXPECT_EQ(starsShown(), 1);
}

TEST_F(Door, ReplayingAnOlderLevelLeavesTheMarkAlone) {
  // A mark above this level's index shows that completion does not lower it.
  engine.prefs().setInt(progress::kUnlockedLvls, buildIndex() + 3);
  finish();
  EXPECT_EQ(stored(progress::kUnlockedLvls), buildIndex() + 3);
}

TEST_F(Door, TheNextLevelButtonRestoresTimeAndLoadsTheNextBuildIndexBehindTheTransition) {
  const int level = buildIndex();
  standAt(9);
  finish();
  // Waits past the freeze, so that the button has a stopped clock to restart before the
  // transition's 1 s can run.
  frames(framesOf(1.2f));
  ASSERT_EQ(timeScale(), 0.0f);

  pressNext();
  EXPECT_EQ(timeScale(), 1.0f);
  frames(1);
  EXPECT_EQ(transition().currentStateName(), "Closing");
  // With the frame above this is just over 0.9 s, short of the transition's 1 s; the next 0.2 s
  // goes past it.
  frames(framesOf(0.9f));
  EXPECT_EQ(buildIndex(), level) << "the transition's state lasts 1 s";
  frames(framesOf(0.2f));
  EXPECT_EQ(buildIndex(), level + 1);
  EXPECT_EQ(engine.scenes().activeSceneName(), gftest::Level::sceneName("level", "next"));
  EXPECT_EQ(timeScale(), 1.0f);
  frames(1);
  // Looked up after the load, since the counter now belongs to the new scene. The one piece taken
  // at x 9 was stored at the door, so both totals begin at 1.
  GoldScript& next = *engine.findPath("Player1")->getComponent<GoldScript>();
  EXPECT_EQ(next.GoldCount, 1) << "the next level starts from the saved total";
  EXPECT_EQ(next.GoldSoFar, 1);
}

// Pressed before the freeze, the pending freeze must not stop the transition's wait.
TEST_F(Door, PressingNextBeforeTheFreezeStillReachesTheNextLevel) {
  const int level = buildIndex();
  finish();
  // 0.6 s is after the menu at 0.5 s and before the freeze at 1 s. The 1.2 s that follow cover
  // both the moment of the freeze and the transition's wait.
  frames(framesOf(0.6f));
  ASSERT_TRUE(shown("Canvas/FinishMenu"));
  pressNext();
  frames(framesOf(1.2f));
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(buildIndex(), level + 1);
}

TEST_F(Door, TheAfterSoundPlaysOnceWhenSwitchedOn) {
  frames(5);
  EXPECT_FALSE(sound("Door/After").isPlaying());
  door().canPlaySound = true;
  frames(1);
  EXPECT_TRUE(sound("Door/After").isPlaying());
  EXPECT_EQ(door().y, 1);
  // Stopping the sound by hand tells one start from repeated ones: if it were started every frame,
  // it would be playing again five frames later.
  sound("Door/After").stop();
  frames(5);
  EXPECT_FALSE(sound("Door/After").isPlaying());
}

TEST_F(Door, TheFinishAnimationSwitchesTheAfterSoundOn) {
  finish();
  // Nothing in the test sets the flag. It is off at 0.3 s and on at 0.6 s, so the opening
  // animation begun at 0.1 s switches it between the two.
  frames(framesOf(0.3f));
  EXPECT_FALSE(door().canPlaySound) << "the door has only begun to open";
  frames(framesOf(0.3f));
  EXPECT_TRUE(door().canPlaySound);
  EXPECT_TRUE(sound("Door/After").isPlaying());
  EXPECT_EQ(door().y, 1);
}

enum class Ending { After, Before, None }; // where the build list has a scene named "ending"

struct LastLevelCase {
  const char* name;
  Ending ending;
  const char* lands;
};

// The door's level is the last of the build list.
class LastLevel : public Door, public ::testing::WithParamInterface<LastLevelCase> {
public:
  // The parameter is already set when a parameterized fixture is constructed, so it can choose the
  // build list the level starts with.
  LastLevel() : Door(buildList(GetParam().ending)) {}
  static gf::Project buildList(Ending ending) {
    gf::Project p = project("level", "door");
    // The shipped list's own ending comes before the door's level, which is added last.
    if (ending == Ending::Before) return p;
    // Removed for After as well, because an entry left in its old place would still come before
    // the door's level.
    p.removeScene("ending");
    if (ending == Ending::After) p.addScene("ending", fixturePath("level", "next"));
    return p;
  }
};

TEST_P(LastLevel, NextLevelLeadsToTheEndingOrElseTheStartScene) {
  // Opened before the door is touched, so an error logged anywhere from completion to the landing
  // scene fails the test.
  gf::LogCapture log;
  finish();
  frames(framesOf(1.2f));
  pressNext();
  frames(framesOf(1.2f));
  EXPECT_EQ(engine.scenes().activeSceneName(), GetParam().lands);
  EXPECT_EQ(timeScale(), 1.0f);
  for (const gf::LogCapture::Line& line : log.lines())
    EXPECT_NE(line.level, gf::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(BuildLists, LastLevel,
                         ::testing::Values(LastLevelCase{"endingAfter", Ending::After, "ending"},
                                           LastLevelCase{"endingBefore", Ending::Before, "ending"},
                                           LastLevelCase{"noEnding", Ending::None, "start"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace leveltest
