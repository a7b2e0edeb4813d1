#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"

namespace gf {
class AnimationController;
class AudioSource;
class Text;
} // namespace gf

class freeze;

/// A short spoken scene at a talk zone. In the first physics step after the character entered
/// `freeze`, the dialogue holds the character (`can_move` false) and types sentence 0 into
/// `textDisplay`, one letter every `typingSpeed` scaled seconds. Once a sentence is complete the
/// continue button shows; each press (`NextSentence`) goes on to the next sentence with a voice
/// line and the text box's "change" trigger. The fourth press releases the character. The
/// dialogue runs once: `x` never becomes true again.
class dialogue : public gf::Component {
public:
  /// Not played here: the talk zone plays its own first voice line.
  gf::Ref<gf::AudioSource> voice1;
  /// Voice lines of the first, second and third press of continue.
  gf::Ref<gf::AudioSource> voice2;
  gf::Ref<gf::AudioSource> voice3;
  gf::Ref<gf::AudioSource> voice4;
  /// Where the sentence is typed.
  gf::Ref<gf::Text> textDisplay;
  /// The sentences in order. At least four: only the fourth press releases the character.
  std::vector<std::string> sentences;
  /// Scaled seconds between two letters.
  float typingSpeed = 0;
  /// The continue button; its press calls `NextSentence`.
  gf::Ref<gf::SceneObject> continueButton;
  /// The text box's controller, with the trigger "change".
  gf::Ref<gf::AnimationController> textDisplayAnim;
  /// The talk zone: its `entered` starts the dialogue, its `can_move` holds the character.
  gf::Ref<::freeze> freeze;
  /// True until the dialogue has started.
  bool x = true;

  static void describe(gf::Schema<dialogue>& s);

  /// Logs an error when the dialogue has fewer than four sentences: its character would be
  /// held for good.
  void onStart() override;
  /// Starts the dialogue once, when the talk zone has been entered.
  void onFixedStep() override;
  /// Shows the continue button while the whole sentence stands in the text box.
  void onUpdate() override;

  /// The continue button's press. By press: plays `voice2`, `voice3`, `voice4`, then releases
  /// the character; later presses play nothing. Every press sets "change" on `textDisplayAnim`,
  /// hides the continue button, stops the sentence being typed and clears the text; then the
  /// next sentence is typed, or, after the last one, the dialogue is over with an empty box.
  void NextSentence();

private:
  /// The sentence at `index`; empty when the list holds none.
  const std::string& sentence() const;
  /// Plays this press's voice line or releases the character, and counts the press.
  void countPress();
  /// Appends the sentence's letters (whole UTF-8 characters) one by one, waiting `typingSpeed`
  /// scaled seconds after each.
  gf::Routine Type();

  /// Presses of continue so far, up to 4.
  int pressCount = 0;
  /// The sentence being shown.
  int index = 0;
  gf::RoutineHandle m_typing;
};
