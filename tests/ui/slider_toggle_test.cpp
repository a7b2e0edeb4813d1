/*
 * Checks that sliders and toggles change their value from pointers and from code, update their
 * visuals and report through bound calls. The fixture creates a target object whose component
 * records each reported value, so a test can compare both the values and the number of calls.
 * Controls get a first frame before they are used, and that frame also brings a loaded value into
 * range.
 */
#include "tests/ui/ui_fixture.hpp"

#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"

namespace gf {

/// Writes down the values the controls pass to their bound calls.
class ValueLog : public Component {
public:
  std::vector<float> floats;
  std::vector<bool> bools;
  std::vector<int> ints;
  static void describe(Schema<ValueLog>& s) {
    s.method("Float", &ValueLog::Float);
    s.method("Bool", &ValueLog::Bool);
    s.method("Int", &ValueLog::Int);
  }
  void Float(float v) { floats.push_back(v); }
  void Bool(bool v) { bools.push_back(v); }
  void Int(int v) { ints.push_back(v); }
};
GF_REGISTER_COMPONENT(ValueLog)

namespace {

struct UiControls : test::UiScene {
  ValueLog* log = nullptr;
  Ref<SceneObject> target;

  void SetUp() override {
    UiScene::SetUp();
    SceneObject& t = engine.activeScene().createObject("Target");
    log = &t.addComponent<ValueLog>();
    target = Ref<SceneObject>(t);
  }
  // Without an argument the call passes on the control's own value; with one, that fixed argument
  // is sent instead.
  BoundCall call(const char* method, MethodArg arg = {}) {
    return {target, "ValueLog", method, std::move(arg)};
  }
  /// A slider 0..10 on an element 200 wide from x = 100, with a fill and a handle inside.
  Slider& slider() {
    SceneObject& s = element("Slider", {100, 100}, {200, 20});
    auto& slider = s.addComponent<Slider>();
    slider.maxValue = 10;
    slider.stepSize = 2.5f;
    slider.fillRect = element("Fill", {0, 0}, {0, 0}, &s).getComponent<RectTransform>();
    slider.handleRect = element("Handle", {0, 0}, {10, 10}, &s).getComponent<RectTransform>();
    slider.onValueChanged = {call("Float")};
    return slider;
  }
};

TEST_F(UiControls, SliderFollowsAPressAndDragAcrossItsRectangle) {
  Slider& s = slider();
  frame();
  mouseMove({150, 110}); // a quarter across
  mouseButton(true);
  frame();
  // The slider spans x 100 to 300, so (150 - 100) / 200 = 0.25 of 10 is 2.5.
  EXPECT_FLOAT_EQ(s.value, 2.5f);
  mouseMove({250, 130}); // dragged off its height: only the x counts
  frame();
  EXPECT_FLOAT_EQ(s.value, 7.5f);
  mouseMove({900, 110}); // past the right end: the maximum
  frame();
  EXPECT_FLOAT_EQ(s.value, 10);
  mouseButton(false);
  frame();
  // Exactly three entries: the release at the end reports nothing, as the value is already 10.
  EXPECT_EQ(log->floats, (std::vector<float>{2.5f, 7.5f, 10}));
  EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 1);
  // Both handle anchors move together so it keeps its width, while the fill is stretched by its
  // right anchor.
  EXPECT_FLOAT_EQ(s.handleRect->anchorMin.x, 1);
  EXPECT_FLOAT_EQ(s.handleRect->anchorMax.x, 1);
}

TEST_F(UiControls, SliderStepsClampAndCallOnlyOnChange) {
  struct Case {
    float start;
    int direction;
    bool whole;
    float expected;
    bool called;
  };
  // From 9, a step of 2.5 would give 11.5 and is cut to 10. At either end, or with direction 0,
  // the value stays and no call is made.
  const Case cases[] = {
      {5, 1, false, 7.5f, true}, {5, -1, false, 2.5f, true}, {9, 1, false, 10, true},
      {10, 1, false, 10, false}, {0, -1, false, 0, false},   {5, 0, false, 5, false},
      {4, 1, true, 7, true}, // whole numbers: a step of 2.5 rounds to 3, then to a whole value
  };
  Slider& s = slider();
  frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " by " << c.direction);
    s.wholeNumbers = c.whole;
    s.stepSize = c.whole ? 3 : 2.5f;
    // Sets the start silently and empties the log, so what is counted below comes from the step
    // alone.
    s.setValueWithoutNotify(c.start);
    log->floats.clear();
    s.step(c.direction);
    EXPECT_FLOAT_EQ(s.value, c.expected);
    EXPECT_EQ(log->floats.size(), c.called ? 1u : 0u);
    // The fill must match in the rows without a call too, as it shows the value whether or not it
    // was reported.
    EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, c.expected / 10);
  }
  s.interactable = false;
  s.step(1);
  // x 290 is 0.95 of the way across, far from the 7 left by the last row, so an accepted press
  // would show.
  mouseMove({290, 110});
  mouseButton(true);
  frame();
  EXPECT_FLOAT_EQ(s.value, 7); // neither keys nor pointers move a disabled slider
}

TEST_F(UiControls, SliderValueFromTheSceneIsClampedAtStartWithoutACall) {
  Slider& s = slider();
  // Written straight to the field, as a scene file would, so nothing limits it until the first
  // frame.
  s.value = 42;
  s.onValueChanged = {call("Int", 3)}; // a call with its own argument keeps it
  frame();
  EXPECT_FLOAT_EQ(s.value, 10);
  EXPECT_TRUE(log->ints.empty());
  s.setValue(1);
  // The call receives its bound 3 rather than the new value 1.
  EXPECT_EQ(log->ints, (std::vector<int>{3}));
}

TEST_F(UiControls, ToggleFlipsOnClickAndFromKeysAndShowsItsCheckMark) {
  SceneObject& t = element("Toggle", {400, 100}, {40, 40});
  auto& toggle = t.addComponent<Toggle>();
  SceneObject& check = element("Check", {5, 5}, {30, 30}, &t);
  check.getComponent<Image>()->raycastTarget = false;
  toggle.graphic = check.getComponent<Image>();
  toggle.onValueChanged = {call("Bool")};
  frame();
  // The mark is hidden by disabling its image; the object itself stays in place.
  EXPECT_FALSE(check.getComponent<Image>()->enabled());
  mouseMove({420, 120});
  mouseButton(true);
  frame();
  mouseButton(false);
  frame();
  EXPECT_TRUE(toggle.isOn);
  EXPECT_TRUE(check.getComponent<Image>()->enabled());
  toggle.toggle();
  toggle.setIsOn(false); // no change: no call
  toggle.interactable = false;
  toggle.toggle();
  EXPECT_FALSE(toggle.isOn);
  EXPECT_FALSE(check.getComponent<Image>()->enabled());
  // The click reports true and the first toggle() false; the repeated false and the toggle() while
  // disabled add nothing.
  EXPECT_EQ(log->bools, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace gf
