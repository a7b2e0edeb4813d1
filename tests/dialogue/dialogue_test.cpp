/*
 * Follows a dialogue from the character entering a zone to its release after the fourth press of
 * continue. Entering freezes the character and starts typing the first sentence letter by letter
 * on scaled time; a press moves to the next sentence, plays a voice line for the first three, and
 * triggers the text animation. Some tests use fine frames to check the timing of single letters,
 * others jump from sentence to sentence. Pressing during typing and dialogues that are too short
 * are covered as well.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "tests/dialogue/talk_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace dialoguetest {
namespace {

constexpr std::array<const char*, 3> kVoices = {"Dialogue/Voice2", "Dialogue/Voice3",
                                                "Dialogue/Voice4"};

TEST_F(Talk, StartsOnceInThePhysicsStepAfterTheCharacterEntersAndHoldsIt) {
  frames(20);
  EXPECT_TRUE(talk().x);
  EXPECT_EQ(text(), "");
  EXPECT_FALSE(continueShown());

  place({10, 0.5f});
  frames(1);
  // The physics step notes the entry, but the dialogue reacts to it one step later, so two frames
  // are needed before the first letter appears.
  EXPECT_TRUE(zone().entered);
  EXPECT_TRUE(talk().x) << "the entry is found after this frame's physics step";
  frames(1);
  EXPECT_FALSE(talk().x);
  EXPECT_FALSE(zone().can_move);
  EXPECT_EQ(text(), "W");
  EXPECT_EQ(hero().maxSpeed, 0.0f);

  // Leaving and coming back does not start it again.
  finishSentence();
  pressContinue();
  place({0, 0.5f});
  frames(5);
  place({10, 0.5f});
  finishSentence();
  // Still the second sentence: a restart would have gone back to the first one.
  EXPECT_EQ(text(), sentence(1));
}

TEST_F(Talk, OffersContinueOnlyOnceTheZoneWasEntered) {
  // The box already holds the complete first sentence, so comparing texts alone would offer
  // continue. The entry into the zone is needed too.
  object("Canvas/TextBox").getComponent<gf::Text>()->text = sentence(0); // an authored box
  frames(20);
  EXPECT_FALSE(continueShown());
}

TEST_F(Talk, TypesOneLetterPerTypingSpeedAndOffersContinueOnlyForTheWholeSentence) {
  enterTalkZone(kFineFrame);
  const std::string first = sentence(0);
  // The sentence has one byte per letter, so the string sizes below count letters.
  ASSERT_EQ(first.size(), 20u);
  gf::RoutineScheduler& routines = engine.activeScene().routines();

  // Frame 0 started the dialogue; a letter comes every fifth frame (0.05 s), the last at 0.95 s.
  std::vector<std::size_t> typed{text().size()};
  std::vector<std::size_t> expected{1};
  int firstShown = continueShown() ? 0 : -1;
  std::size_t routinesBeforeEnd = 0;
  for (int i = 1; i <= 100; ++i) {
    // Taken just before frame 100, when the typing routine is in its last wait, so that the drop
    // by one can be tied to that frame.
    if (i == 100) routinesBeforeEnd = routines.count();
    frames(1, kFineFrame);
    typed.push_back(text().size());
    // One letter is there from the start and one more comes every five frames: 1 at i = 4, 2 at i
    // = 5 and all 20 from i = 95.
    expected.push_back(std::min<std::size_t>(20, i / 5 + 1));
    if (firstShown < 0 && continueShown()) firstShown = i;
  }
  EXPECT_EQ(typed, expected);
  EXPECT_EQ(text(), first);
  EXPECT_EQ(firstShown, 96) << "shown in the frame after the last letter";
  EXPECT_EQ(routines.count(), routinesBeforeEnd - 1) << "typing ends 0.05 s after the last letter";
}

TEST_F(Talk, TypingHaltsWhileTimeStands) {
  enterTalkZone(kFineFrame);
  frames(10, kFineFrame);
  // Ten frames of 0.01 s give 10 / 5 + 1 = 3 letters.
  ASSERT_EQ(text(), "Wel");
  engine.time().setTimeScale(0);
  frames(50, kFineFrame);
  EXPECT_EQ(text(), "Wel");
  engine.time().setTimeScale(1);
  frames(5, kFineFrame);
  // Five frames after time resumes the next letter comes, so the stopped frames neither counted
  // nor cost any progress.
  EXPECT_EQ(text(), "Welc");
}

TEST_F(Talk, TypesWholeCharactersOfAnyScript) {
  // The first character takes two bytes in UTF-8, so typing byte by byte would show half of it for
  // a while.
  talk().sentences[0] = "Ça va";
  enterTalkZone(kFineFrame);
  std::vector<std::string> seen{text()};
  for (int i = 0; i < 30; ++i) {
    frames(1, kFineFrame);
    // Keeps a text only when it changed, so the list holds every stage seen on the way to the full
    // sentence.
    if (text() != seen.back()) seen.push_back(text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Ç", "Ça", "Ça ", "Ça v", "Ça va"}));
}

// Each press of continue, in order, with the sentence it leads to (-1: the box stays empty).
struct PressOutcome {
  const char* voice; // nullptr: no voice line
  bool released;
  int next;
};

constexpr std::array<PressOutcome, 6> kPresses = {{
    {"Dialogue/Voice2", false, 1},
    {"Dialogue/Voice3", false, 2},
    {"Dialogue/Voice4", false, 3},
    {nullptr, true, 4}, // the fourth press releases the character; two sentences remain
    {nullptr, true, 5}, // no voice, but the text goes on
    {nullptr, true, -1},
}};

TEST_F(Talk, EachPressPlaysItsVoiceLineAndTheFourthReleasesTheCharacter) {
  enterTalkZone();
  for (std::size_t n = 0; n < kPresses.size(); ++n) {
    const PressOutcome& want = kPresses[n];
    SCOPED_TRACE("press " + std::to_string(n + 1));
    finishSentence();
    // Silences the lines of earlier presses, so that a voice heard after this press was started by
    // it.
    for (const char* v : kVoices)
      sound(v).stop();

    pressContinue();
    // The null check comes first, because a std::string may not be built from a null pointer. With
    // no voice expected, all three have to be silent.
    for (const char* v : kVoices)
      EXPECT_EQ(sound(v).isPlaying(), want.voice && std::string(want.voice) == v) << v;
    EXPECT_EQ(zone().can_move, want.released);
    EXPECT_TRUE(textAnim().isTriggerSet("change"));
    EXPECT_FALSE(continueShown());
    // The press types the first letter itself, without waiting for a frame; after the last
    // sentence the box is cleared.
    EXPECT_EQ(text(), want.next < 0 ? "" : sentence(want.next).substr(0, 1));

    frames(1);
    // The speed follows can_move one frame later: 8 once released, 0 while held.
    EXPECT_EQ(hero().maxSpeed, want.released ? 8.0f : 0.0f);
    EXPECT_EQ(textAnim().currentStateName(), "Change");
  }
  frames(100);
  EXPECT_EQ(text(), "");
  EXPECT_FALSE(continueShown());

  // A press after the end plays nothing and changes nothing.
  talk().NextSentence();
  frames(100);
  for (const char* v : kVoices)
    EXPECT_FALSE(sound(v).isPlaying()) << v;
  EXPECT_TRUE(zone().can_move);
  EXPECT_EQ(text(), "");
  EXPECT_FALSE(continueShown());
}

class PressWhileTyping : public Talk {
public:
  /// Presses continue `n` times, each two frames into the sentence being typed.
  void pressWhileTyping(int n) {
    for (int p = 0; p < n; ++p) {
      frames(2);
      ASSERT_FALSE(continueShown());
      ASSERT_FALSE(text().empty());
      // Press p comes while sentence p is being typed. This makes sure that it really interrupts
      // the typing and does not follow a finished sentence.
      ASSERT_LT(text().size(), sentence(p).size()) << "press " << p + 1 << " came too late";
      // Called directly, since the continue button is not shown while a sentence is being typed.
      talk().NextSentence();
    }
  }
};

TEST_F(PressWhileTyping, EndsTheSentenceBeingTypedAndTypesTheNextCleanly) {
  enterTalkZone();
  pressWhileTyping(5);
  // Interrupted sentences count toward the four presses that release the character.
  EXPECT_TRUE(zone().can_move);
  finishSentence();
  EXPECT_EQ(text(), sentence(5));
  // Gives a typing routine left over from an interrupted sentence time to add its letters.
  frames(100);
  EXPECT_EQ(text(), sentence(5)) << "no letters of earlier sentences follow";
}

TEST_F(PressWhileTyping, DuringTheLastSentenceLeavesTheBoxEmpty) {
  enterTalkZone();
  // There are six sentences, so the sixth press interrupts the last one and has nothing to go on
  // to.
  pressWhileTyping(6);
  frames(100);
  EXPECT_EQ(text(), "");
  EXPECT_FALSE(continueShown());
}

// The fourth press releases the character, so four sentences are the fewest that pass: 3 and 0
// each give one error, 4 gives none.
struct SentenceCount {
  int sentences;
  int errors;
};
void PrintTo(const SentenceCount& c, std::ostream* os) { *os << c.sentences << " sentences"; }

class TooShort : public Talk, public ::testing::WithParamInterface<SentenceCount> {};

TEST_P(TooShort, ADialogueThatCannotReleaseTheCharacterIsReported) {
  talk().sentences.resize(GetParam().sentences);
  // Capturing starts before the first frame, because the report comes at the start, without the
  // zone being entered.
  gf::LogCapture log;
  frames(2);
  EXPECT_EQ(log.count("dialogue on Dialogue: "), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Dialogue, TooShort,
                         ::testing::Values(SentenceCount{3, 1}, SentenceCount{4, 0},
                                           SentenceCount{0, 1}));

} // namespace
} // namespace dialoguetest
