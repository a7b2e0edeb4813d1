/*
 * Walks the character in and out of the prompt's trigger and checks the bubble's animation state,
 * then varies the key count to see when the exit reminder is hidden. Each change is followed by a
 * few frames, because the checks read what the components did in their own steps. The reminder
 * tests share the prompt's accessors through the base class, and get their key counts from a
 * parameter table.
 */
#include "tests/dialogue/talk_fixture.hpp"

namespace dialoguetest {
namespace {

class Prompt : public Talk {
public:
  exclamation& prompt() { return *object("Prompt").getComponent<exclamation>(); }
  std::string bubbleState() {
    return object("Prompt/Bubble").getComponent<gf::AnimationController>()->currentStateName();
  }
  bool reminderShown() { return object("ExitReminder").activeSelf(); }
};

TEST_F(Prompt, PopsUpWhileTheCharacterIsNearAndGoesWhenItLeaves) {
  frames(2);
  EXPECT_EQ(bubbleState(), "Hidden");
  EXPECT_FALSE(prompt().entered);

  place({-10, 0.5f});
  frames(1);
  EXPECT_TRUE(prompt().entered);
  EXPECT_EQ(bubbleState(), "Pop");

  place({0, 0.5f});
  frames(1);
  EXPECT_TRUE(prompt().entered) << "leaving sets it to true too";
  EXPECT_EQ(bubbleState(), "Go");
  // At 0.02 s a frame this gives the "Go" animation 0.4 s to run out and fall back to "Hidden".
  frames(20);
  EXPECT_EQ(bubbleState(), "Hidden");
}

TEST_F(Prompt, IgnoresAnythingNotTaggedPlayer) {
  object("Crate").getComponent<gf::RigidBody>()->setPosition({-10, 1});
  frames(5);
  EXPECT_FALSE(prompt().entered);
  EXPECT_EQ(bubbleState(), "Hidden");
}

struct Keys {
  const char* what;
  int keys;
  bool counterSet;
  bool reminderShown;
};

std::ostream& operator<<(std::ostream& os, const Keys& k) { return os << k.what; }

class Reminder : public Prompt, public ::testing::WithParamInterface<Keys> {};

TEST_P(Reminder, HidesOnlyWithExactlyOneKey) {
  const Keys& k = GetParam();
  object("Player1").getComponent<keyScript>()->keys = k.keys;
  // Cleared before the first frame runs, so the one key the character holds in that case cannot
  // hide the reminder.
  if (!k.counterSet) prompt().ks = nullptr;
  frames(2);
  EXPECT_EQ(reminderShown(), k.reminderShown);
}

INSTANTIATE_TEST_SUITE_P(Prompt, Reminder,
                         ::testing::Values(Keys{"no key", 0, true, true},
                                           Keys{"the key", 1, true, false},
                                           Keys{"two keys", 2, true, true},
                                           Keys{"no key counter", 1, false, true}));

TEST_F(Prompt, TakingTheKeyHidesTheReminderForGood) {
  frames(2);
  ASSERT_TRUE(reminderShown());
  place({-20, 0.5f});
  frames(2);
  ASSERT_EQ(object("Player1").getComponent<keyScript>()->keys, 1);
  EXPECT_FALSE(reminderShown());
  // Zero keys is a count at which a fresh level shows the reminder, so a prompt that recomputed it
  // from the count would bring it back here.
  object("Player1").getComponent<keyScript>()->keys = 0;
  frames(2);
  EXPECT_FALSE(reminderShown()) << "the prompt only ever hides it";
}

} // namespace
} // namespace dialoguetest
