/*
 * The talk zone's `entered` flag starts the first typing routine from the physics step, and every
 * press of continue replaces it with one for the next sentence. `Type` only appends to the text
 * box, and `onUpdate` compares that text with the current sentence to tell when typing is done.
 * Presses and sentences are counted separately, so the release of the character depends on
 * `pressCount`, not on `index`.
 */
#include "game/dialogue/dialogue.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "game/hazards/freeze.hpp"

namespace {

constexpr std::size_t kMinSentences = 4;
/// The press of continue that releases the character.
constexpr int kReleasePress = 3;

/// The end of the UTF-8 character that starts at `at`: a letter is never split, so the text box
/// never holds half a character.
std::size_t letterEnd(const std::string& s, std::size_t at) {
  // Bytes of the form 10xxxxxx continue a character: for the two bytes C3 A9 starting at 0, the
  // end moves from 1 to 2.
  std::size_t end = at + 1;
  while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
    ++end;
  return end;
}

} // namespace

void dialogue::describe(gf::Schema<dialogue>& s) {
  s.field("voice1", &dialogue::voice1)
      .field("voice2", &dialogue::voice2)
      .field("voice3", &dialogue::voice3)
      .field("voice4", &dialogue::voice4)
      .field("textDisplay", &dialogue::textDisplay)
      .field("sentences", &dialogue::sentences)
      .field("typingSpeed", &dialogue::typingSpeed)
      .field("continueButton", &dialogue::continueButton)
      .field("textDisplayAnim", &dialogue::textDisplayAnim)
      .field("freeze", &dialogue::freeze)
      .field("x", &dialogue::x);
  s.method("NextSentence", &dialogue::NextSentence);
}

void dialogue::onStart() {
  if (sentences.size() >= kMinSentences) return;
  gf::Log::error("dialogue on " + object().path() + ": " + std::to_string(sentences.size()) +
                 " sentences; the character is released only by the fourth press of continue, "
                 "so it needs at least " +
                 std::to_string(kMinSentences));
}

void dialogue::onFixedStep() {
  if (!freeze->entered || !x) return;
  freeze->can_move = false;
  // Cleared so that later steps do not start the dialogue again while `entered` is still true.
  x = false;
  m_typing = startRoutine(Type());
}

void dialogue::onUpdate() {
  if (textDisplay->text == sentence() && freeze->entered) continueButton->setActive(true);
}

void dialogue::NextSentence() {
  // Counted before the check for the last sentence: with four sentences the fourth press finds
  // `index` at 3 and returns early, yet still releases the character.
  countPress();
  textDisplayAnim->setTrigger("change");
  continueButton->setActive(false);
  // A press while a sentence is typed ends that sentence, so letters of two never mix.
  stopRoutine(m_typing);
  textDisplay->text.clear();
  if (index >= static_cast<int>(sentences.size()) - 1) return; // the last one was read: over
  index += 1;
  m_typing = startRoutine(Type());
}

const std::string& dialogue::sentence() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNone;
  return index < static_cast<int>(sentences.size()) ? sentences[index] : kNone;
}

void dialogue::countPress() {
  switch (pressCount) {
  case 0:
    voice2->play();
    break;
  case 1:
    voice3->play();
    break;
  case 2:
    voice4->play();
    break;
  case kReleasePress:
    freeze->can_move = true;
    break;
  default:
    // Leaves the count at 4, so further presses change nothing here.
    return;
  }
  pressCount += 1;
}

gf::Routine dialogue::Type() {
  // The routine keeps its own copy, as it must last across the waits.
  const std::string letters = sentence();
  for (std::size_t at = 0; at < letters.size();) {
    const std::size_t end = letterEnd(letters, at);
    textDisplay->text.append(letters, at, end - at);
    at = end;
    co_await gf::waitSeconds(typingSpeed);
  }
}

GF_REGISTER_COMPONENT(dialogue)
