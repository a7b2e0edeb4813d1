#pragma once

#include <string>

#include "engine/animation/animation_controller.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/dialogue/dialogue.hpp"
#include "game/dialogue/exclamation.hpp"
#include "game/hazards/freeze.hpp"
#include "game/level/keyScript.hpp"
#include "tests/support/level_fixture.hpp"

namespace dialoguetest {

/// tests/fixtures/dialogue/talk.json: the character on ground (top at y 0) at x 0, a talk zone at
/// x 10 whose dialogue "Dialogue" holds six sentences typed at 0.05 s a letter into
/// "Canvas/TextBox" (the first one 20 letters long), the prompt at x -10 with its bubble, the key
/// at x -20, the exit reminder far off at x 30, and an untagged crate at x -40.
class Talk : public gftest::Level {
public:
  /// Frames that keep to the 0.05 s letter pace exactly: five frames a letter.
  static constexpr float kFineFrame = 0.01f;

  Talk() : gftest::Level("dialogue", "talk") {}

  dialogue& talk() { return *object("Dialogue").getComponent<dialogue>(); }
  freeze& zone() { return *object("Talk").getComponent<freeze>(); }
  const std::string& text() { return object("Canvas/TextBox").getComponent<gf::Text>()->text; }
  bool continueShown() { return object("Canvas/Continue").activeInHierarchy(); }
  gf::AnimationController& textAnim() {
    return *object("Canvas/TextBox").getComponent<gf::AnimationController>();
  }
  const std::string& sentence(int i) { return talk().sentences.at(i); }

  /// Puts the character in the talk zone and runs frames of `dt` until the dialogue starts.
  void enterTalkZone(float dt = kStep) {
    place({10, 0.5f});
    for (int i = 0; i < 10 && talk().x; ++i)
      frames(1, dt);
    ASSERT_FALSE(talk().x) << "the dialogue did not start";
  }
  /// Runs frames until the continue button shows.
  void finishSentence() {
    for (int i = 0; i < 200 && !continueShown(); ++i)
      frames(1);
    ASSERT_TRUE(continueShown()) << "the sentence was never complete: '" << text() << "'";
  }
  /// Clicks the continue button, as its pointer click does.
  void pressContinue() { object("Canvas/Continue").getComponent<gf::Button>()->Press(); }
};

} // namespace dialoguetest
