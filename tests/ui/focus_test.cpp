/*
 * Checks how keys and a gamepad move a focus between UI elements, click them and open or leave
 * panels. The fixture builds one full-screen group with four buttons, and its helpers push an
 * event, run a frame and read back the focused name or the pointer log. Events caused by the focus
 * carry pointer id -2, which sets them apart from mouse events. A group becomes the open one
 * during a frame, so tests that activate a panel run a frame before they look at the focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/focus_group.hpp"
#include "engine/ui/focus_module.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/ui/ui_fixture.hpp"

namespace gf {
namespace {

using Events = std::vector<std::string>;
using test::PointerLog;

/// A slider-like element: it takes left and right for itself.
class Stepper : public Component, public Focusable {
public:
  int value = 0;
  bool canTakeFocus() const override { return true; }
  // Returning true keeps the direction here and the focus stays; up and down return false, so the
  // focus moves on to a neighbour.
  bool onNavigate(FocusDirection d) override {
    if (d == FocusDirection::Left) --value;
    if (d == FocusDirection::Right) ++value;
    return d == FocusDirection::Left || d == FocusDirection::Right;
  }
};

//   A       B
//             D
//   C
struct Focus : test::UiScene {
  SceneObject* panel = nullptr;
  FocusGroup* group = nullptr;

  void SetUp() override {
    UiScene::SetUp();
    panel = &element("Panel", {0, 0}, {1280, 720});
    // The panel covers the whole 1280 x 720 canvas; as no raycast target it lets a mouse press
    // beside the buttons hit nothing.
    panel->getComponent<Image>()->raycastTarget = false;
    group = &panel->addComponent<FocusGroup>();
    button("A", {100, 500});
    button("B", {500, 500});
    button("C", {100, 200});
    button("D", {540, 380});
  }
  SceneObject& button(const std::string& name, Vec2 at, SceneObject* parent = nullptr) {
    SceneObject& o = element(name, at, {200, 80}, parent ? parent : panel);
    o.addComponent<Button>();
    o.addComponent<PointerLog>();
    return o;
  }
  FocusModule& focus() { return *FocusModule::of(engine); }
  std::string focused() {
    SceneObject* o = focus().focused();
    return o ? o->name() : "none";
  }
  // Reading empties the log, so each call returns just the events since the previous one.
  Events log(const std::string& name) {
    return engine.findPath("Canvas/Panel/" + name)->getComponent<PointerLog>()->take();
  }
  // Press and release each get their own frame, so the focus has already reacted when this
  // returns.
  void key(const std::string& name) {
    for (bool down : {true, false}) {
      InputEvent e;
      e.key = name;
      e.down = down;
      engine.input().push(e);
      frame();
    }
  }
  void padEvent(InputEvent::Kind kind, const std::string& name, bool down, float value = 0) {
    InputEvent e;
    e.kind = kind;
    e.key = name;
    e.down = down;
    e.value = value;
    engine.input().push(e);
  }
  void padButton(const std::string& name) {
    padEvent(InputEvent::Kind::GamepadButton, name, true);
    frame();
    padEvent(InputEvent::Kind::GamepadButton, name, false);
    frame();
  }
  void plugIn() {
    padEvent(InputEvent::Kind::GamepadDevice, "Pad", true);
    frame();
  }
};

TEST_F(Focus, ArrowsMoveToTheNearestButtonThatWay) {
  frame();
  EXPECT_EQ(focused(), "none"); // no key yet: nothing is highlighted
  key("down");
  EXPECT_EQ(focused(), "A"); // the first press only shows where the focus is
  EXPECT_EQ(log("A"), (Events{"enter -2"}));

  const struct {
    const char* key;
    const char* to;
  } moves[] = {
      {"right", "B"}, {"down", "D"}, {"down", "C"}, {"right", "D"}, {"up", "B"},
      {"left", "A"},  {"up", "A"},   {"left", "A"}, {"down", "C"},  {"down", "C"},
  };
  // y grows upwards, so D at 380 lies below B at 500. A direction with nothing that way, such as
  // up from A or down from C, leaves the focus where it is.
  for (const auto& m : moves) {
    key(m.key);
    EXPECT_EQ(focused(), m.to) << m.key;
  }
  // Leaving for B, coming back from B, then leaving for C: the two presses that stayed on A log
  // nothing.
  EXPECT_EQ(log("A"), (Events{"leave -2", "enter -2", "leave -2"}));
}

TEST_F(Focus, SubmitClicksTheFocusedButtonAndShowsItHighlighted) {
  const char* submits[] = {"return", "space"};
  key("down");
  EXPECT_EQ(engine.findPath("Canvas/Panel/A")->getComponent<Button>()->stateColor(),
            Button().highlightedColor);
  // Throws away the enter from the first key, so the loop sees clicks alone.
  log("A");
  for (const char* k : submits) {
    key(k);
    EXPECT_EQ(log("A"), (Events{"click -2"})) << k;
  }
  plugIn();
  padButton("a");
  EXPECT_EQ(log("A"), (Events{"click -2"}));
  // A button that is not interactable is passed over.
  engine.findPath("Canvas/Panel/B")->getComponent<Button>()->interactable = false;
  key("right");
  EXPECT_EQ(focused(), "D");
}

TEST_F(Focus, BackClicksTheGroupsBackElement) {
  group->back = Ref<SceneObject>(engine.findPath("Canvas/Panel/C"));
  frame(); // the group opens
  key("escape");
  // There is a click but no enter: back is clicked without the focus moving to it.
  EXPECT_EQ(log("C"), (Events{"click -2"}));
  plugIn();
  padButton("b");
  EXPECT_EQ(log("C"), (Events{"click -2"}));
}

TEST_F(Focus, AGroupThatIsNotNavigableOnlyAnswersEscape) {
  group->navigable = false;
  group->back = Ref<SceneObject>(engine.findPath("Canvas/Panel/C"));
  plugIn();
  for (const char* k : {"down", "return", "space"})
    key(k);
  padButton("a");
  padButton("b");
  EXPECT_EQ(focused(), "none");
  EXPECT_FALSE(focus().menuOpen());
  for (const char* name : {"A", "B", "D"})
    EXPECT_TRUE(log(name).empty()) << name;
  // The pad's b does not reach the back element of such a group, though escape below does.
  EXPECT_TRUE(log("C").empty());
  key("escape");
  EXPECT_EQ(log("C"), (Events{"click -2"}));
}

TEST_F(Focus, APanelOpenedAfterKeysFocusesItsFirstButtonAndClosingItGoesBack) {
  SceneObject& popup = element("Popup", {800, 0}, {400, 400});
  // Hidden before it gets its group, so Panel stays the open group while the first keys move to B.
  popup.setActive(false);
  popup.addComponent<FocusGroup>();
  button("Yes", {820, 20}, &popup);
  button("No", {820, 200}, &popup);
  key("down");
  key("right");
  EXPECT_EQ(focused(), "B");

  popup.setActive(true);
  frame();
  // Keys were the last input, so the opening popup takes the focus at once, on the button added
  // first.
  EXPECT_EQ(focused(), "Yes");
  EXPECT_TRUE(focus().menuOpen());
  EXPECT_EQ(log("B"), (Events{"enter -2", "leave -2"}));
  key("left"); // A, B, C, D are outside the open group
  EXPECT_EQ(focused(), "Yes");
  // No sits at y 200, above Yes at y 20.
  key("up");
  EXPECT_EQ(focused(), "No");

  // Hiding the focused panel takes the highlight off, and the panel below is open again.
  auto& noLog = *engine.findPath("Canvas/Popup/No")->getComponent<PointerLog>();
  noLog.take();
  popup.setActive(false);
  frame();
  EXPECT_EQ(noLog.take(), (Events{"leave -2"}));
  EXPECT_EQ(focus().openGroup(), group);
  // The focus was on B when the popup opened, but the reopened panel starts again at its first
  // button.
  EXPECT_EQ(focused(), "A");

  // A group may name the element it starts on.
  popup.getComponent<FocusGroup>()->first = Ref<SceneObject>(engine.findPath("Canvas/Popup/No"));
  popup.setActive(true);
  frame();
  EXPECT_EQ(focused(), "No");
  popup.setActive(false);
  frame();

  // After a click the next panel opens without a highlight.
  mouseMove({10, 700});
  mouseButton(true);
  frame();
  mouseButton(false);
  // The press alone clears the focus; the release pushed just before has not been through a frame
  // yet.
  EXPECT_EQ(focused(), "none");
  popup.setActive(true);
  frame();
  EXPECT_EQ(focused(), "none");
  // As with the very first key, this press only shows the focus, now on the element named by
  // first.
  key("down");
  EXPECT_EQ(focused(), "No");
}

TEST_F(Focus, TheStickStepsOncePerPushAndTheDpadSteps) {
  plugIn();
  padButton("dpdown");
  EXPECT_EQ(focused(), "A");
  padEvent(InputEvent::Kind::GamepadAxis, "leftx", false, 0.9f);
  frame();
  frame();
  frame();
  EXPECT_EQ(focused(), "B"); // held: one step
  // Letting the stick fall back to 0.2 ends the first push, so the next one counts as a new step.
  padEvent(InputEvent::Kind::GamepadAxis, "leftx", false, 0.2f);
  frame();
  // A negative lefty steps down: from B to D.
  padEvent(InputEvent::Kind::GamepadAxis, "lefty", false, -0.9f);
  frame();
  EXPECT_EQ(focused(), "D");
  padButton("dpup");
  EXPECT_EQ(focused(), "B");
}

TEST_F(Focus, AnElementMayKeepLeftAndRightForItself) {
  SceneObject& s = element("Volume", {500, 200}, {200, 80}, panel);
  auto& stepper = s.addComponent<Stepper>();
  key("down");
  key("down");
  EXPECT_EQ(focused(), "C");
  // Volume stands at the same height as C, so right reaches it although it has no Button;
  // canTakeFocus is enough.
  key("right");
  EXPECT_EQ(focused(), "Volume");
  key("right");
  key("right");
  key("left");
  // Right, right, left gives 0 + 1 + 1 - 1 = 1.
  EXPECT_EQ(stepper.value, 1);
  EXPECT_EQ(focused(), "Volume");
  key("up");
  EXPECT_EQ(focused(), "D");
}

TEST_F(Focus, SlidersStepAndTogglesFlipUnderTheFocus) {
  auto& slider = element("Volume", {500, 200}, {200, 80}, panel).addComponent<Slider>();
  slider.value = 0.5f;
  auto& toggle = element("Fullscreen", {900, 200}, {200, 80}, panel).addComponent<Toggle>();
  key("down");
  key("down");
  key("right");
  ASSERT_EQ(focused(), "Volume");
  key("right");
  key("right");
  key("left");
  EXPECT_FLOAT_EQ(slider.value, 0.6f) << "left and right step the slider, the focus stays";
  EXPECT_EQ(focused(), "Volume");
  // Up goes to D, and right from there goes to Fullscreen, the one element further to the right.
  key("up");
  key("right"); // the slider keeps left and right: the toggle is reached round it
  ASSERT_EQ(focused(), "Fullscreen");
  key("return");
  EXPECT_TRUE(toggle.isOn);
  key("space");
  EXPECT_FALSE(toggle.isOn);
}

TEST_F(Focus, NavigationRunsWithTimeStopped) {
  // Frames still run at time scale 0, so moving the focus must not depend on scaled time.
  engine.time().setTimeScale(0);
  key("down");
  key("right");
  EXPECT_EQ(focused(), "B");
}

} // namespace
} // namespace gf
