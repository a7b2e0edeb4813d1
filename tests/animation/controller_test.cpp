/*
 * Runs the animation controller on state machines written as JSON and checks, frame by frame,
 * which transitions it takes, when events and behaviour hooks run, and what keyframes write.
 * `animated` builds the object, `frames` steps the engine, and results are read from the
 * controller or from `animationLog`, the list that test behaviours and event targets append to.
 * The frame counts rest on one rule: the first frame enters the entry state at time 0, so n frames
 * advance a clip by n - 1 steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "animation_fixture.hpp"
#include "engine/animation/animation_target.hpp"
#include "engine/core/log.hpp"
#include "tests/support/case_name.hpp"

namespace gf::test {
namespace {

using Log = std::vector<std::string>;

// States A (a looping clip of 0.5 s), B (a clip of 0.5 s) and C; the transitions vary.
std::string machine(const std::string& transitions, const std::string& behaviours = "") {
  // `transitions` is a whole JSON array, while `behaviours` is spliced in behind A's clip, inside
  // A's object, so a non-empty one must begin with a comma. `flag` defaults to true so that a
  // declared default can be told from a plain false.
  return R"({
    "parameters": [
      {"name": "b", "type": "bool"}, {"name": "flag", "type": "bool", "default": true},
      {"name": "n", "type": "int"}, {"name": "x", "type": "float"},
      {"name": "t", "type": "trigger"}],
    "clips": {"loop": {"length": 0.5, "loop": true}, "once": {"length": 0.5}},
    "states": [
      {"name": "A", "clip": "loop")" +
         behaviours + R"(},
      {"name": "B", "clip": "once"},
      {"name": "C"}],
    "transitions": )" +
         transitions + "}";
}

using gftest::PrintTo;

// One row: a transition list for `machine`, one change to the parameters, and the state expected
// some frames later.
struct TransitionCase {
  const char* name;
  const char* transitions;
  // Called once, between the entry frame and the counted frames, so the change is first seen by a
  // controller that is already in A.
  std::function<void(AnimationController&)> set;
  int frames; // after the entry frame and the change
  const char* state;
};

class TransitionTable : public AnimationTest,
                        public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTable, TakesTheTransitionWhenItsConditionsHold) {
  const TransitionCase& c = GetParam();
  AnimationController& anim = animated(machine(c.transitions));
  // This frame only enters A. The assertion after it makes sure that a row expecting "A" has
  // really started there.
  frames(1);
  ASSERT_EQ(anim.currentStateName(), "A");
  c.set(anim);
  frames(c.frames);
  EXPECT_EQ(anim.currentStateName(), c.state);
}

// For rows where the parameters keep their defaults, or where only the passing of time matters.
const auto nothing = [](AnimationController&) {};

INSTANTIATE_TEST_SUITE_P(
    Conditions, TransitionTable,
    ::testing::Values(
        TransitionCase{"BoolIsTrue", R"([{"from": "A", "to": "B", "conditions": [
            {"parameter": "b", "is": true}]}])",
                       [](AnimationController& a) { a.setBool("b", true); }, 1, "B"},
        TransitionCase{"BoolIsTrueUnset", R"([{"from": "A", "to": "B", "conditions": [
            {"parameter": "b", "is": true}]}])",
                       nothing, 3, "A"},
        TransitionCase{"BoolIsFalse", R"([{"from": "A", "to": "B", "conditions": [
            {"parameter": "flag", "is": false}]}])",
                       [](AnimationController& a) { a.setBool("flag", false); }, 1, "B"},
        TransitionCase{"BoolDefaultHolds", R"([{"from": "A", "to": "B", "conditions": [
            {"parameter": "flag", "is": false}]}])",
                       nothing, 3, "A"},
        TransitionCase{"IntEquals", R"([{"from": "A", "to": "B", "conditions": [
            {"parameter": "n", "equals": 2}]}])",
                       [](AnimationController& a) { a.setInteger("n", 2); }, 1, "B"},
        TransitionCase{"IntEqualsOther", R"([{"from": "A", "to": "B", "conditions": [
            {"parameter": "n", "equals": 2}]}])",
                       [](AnimationController& a) { a.setInteger("n", 3); }, 2, "A"},
        TransitionCase{"IntGreater", R"([{"from": "A", "to": "B", "conditions": [
            {"parameter": "n", "greater": 2}]}])",
                       [](AnimationController& a) { a.setInteger("n", 3); }, 1, "B"},
        TransitionCase{"IntGreaterIsStrict", R"([{"from": "A", "to": "B", "conditions": [
            {"parameter": "n", "greater": 2}]}])",
                       [](AnimationController& a) { a.setInteger("n", 2); }, 2, "A"},
        TransitionCase{"IntLess", R"([{"from": "A", "to": "B", "conditions": [
            {"parameter": "n", "less": 0}]}])",
                       [](AnimationController& a) { a.setInteger("n", -1); }, 1, "B"},
        TransitionCase{"IntLessIsStrict", R"([{"from": "A", "to": "B", "conditions": [
            {"parameter": "n", "less": 0}]}])",
                       nothing, 2, "A"},
        TransitionCase{"FloatGreater", R"([{"from": "A", "to": "B", "conditions": [
            {"parameter": "x", "greater": 0.5}]}])",
                       [](AnimationController& a) { a.setFloat("x", 0.6f); }, 1, "B"},
        TransitionCase{"FloatGreaterIsStrict", R"([{"from": "A", "to": "B", "conditions": [
            {"parameter": "x", "greater": 0.5}]}])",
                       [](AnimationController& a) { a.setFloat("x", 0.5f); }, 2, "A"},
        TransitionCase{"FloatLess", R"([{"from": "A", "to": "B", "conditions": [
            {"parameter": "x", "less": -0.5}]}])",
                       [](AnimationController& a) { a.setFloat("x", -0.6f); }, 1, "B"},
        TransitionCase{"TriggerSet", R"([{"from": "A", "to": "B", "conditions": [
            {"parameter": "t"}]}])",
                       [](AnimationController& a) { a.setTrigger("t"); }, 1, "B"},
        TransitionCase{"TriggerReset", R"([{"from": "A", "to": "B", "conditions": [
            {"parameter": "t"}]}])",
                       [](AnimationController& a) {
                         // Both calls fall between two frames, so the trigger is already gone when
                         // the controller next evaluates its transitions.
                         a.setTrigger("t");
                         a.resetTrigger("t");
                       },
                       2, "A"},
        TransitionCase{"EveryConditionMustHold", R"([{"from": "A", "to": "B", "conditions": [
            {"parameter": "t"}, {"parameter": "b", "is": true}]}])",
                       [](AnimationController& a) { a.setTrigger("t"); }, 2, "A"},
        // One set trigger takes one transition: it is not there for the way back.
        TransitionCase{"TriggerConsumedOnce", R"([
            {"from": "A", "to": "B", "conditions": [{"parameter": "t"}]},
            {"from": "B", "to": "A", "conditions": [{"parameter": "t"}]}])",
                       [](AnimationController& a) { a.setTrigger("t"); }, 4, "B"},
        TransitionCase{"AnyStateComesFirst", R"([
            {"from": "A", "to": "B", "conditions": [{"parameter": "t"}]},
            {"from": "any", "to": "C", "conditions": [{"parameter": "t"}]}])",
                       [](AnimationController& a) { a.setTrigger("t"); }, 1, "C"},
        // A's clip is 0.5 s: exit time 1 is reached after four frames of 0.125 s.
        TransitionCase{"ExitTimeNotYet", R"([{"from": "A", "to": "B", "exitTime": 1}])", nothing, 3,
                       "A"},
        TransitionCase{"ExitTimeReached", R"([{"from": "A", "to": "B", "exitTime": 1}])", nothing,
                       4, "B"},
        TransitionCase{"ExitTimeAndCondition", R"([{"from": "A", "to": "B", "exitTime": 0.5,
            "conditions": [{"parameter": "b", "is": true}]}])",
                       [](AnimationController& a) { a.setBool("b", true); }, 1, "A"},
        // Without interrupting, the trigger waits for the end of A's loop.
        TransitionCase{"NoInterruptWaits", R"([{"from": "A", "to": "B", "interrupt": false,
            "conditions": [{"parameter": "t"}]}])",
                       [](AnimationController& a) { a.setTrigger("t"); }, 3, "A"},
        TransitionCase{"NoInterruptAtLoopEnd", R"([{"from": "A", "to": "B", "interrupt": false,
            "conditions": [{"parameter": "t"}]}])",
                       [](AnimationController& a) { a.setTrigger("t"); }, 4, "B"}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return info.param.name; });

// B has no transition of its own, so only the "any" entry can lead out of it.
TEST_F(AnimationTest, AnyStateTransitionLeavesEveryState) {
  AnimationController& anim = animated(machine(R"([
      {"from": "A", "to": "B", "conditions": [{"parameter": "t"}]},
      {"from": "any", "to": "C", "conditions": [{"parameter": "n", "equals": 1}]}])"));
  frames(1);
  // `n` is still 0 here, which keeps the "any" transition quiet and lets the trigger take A to B
  // first.
  anim.setTrigger("t");
  frames(1);
  ASSERT_EQ(anim.currentStateName(), "B");
  anim.setInteger("n", 1);
  frames(1);
  EXPECT_EQ(anim.currentStateName(), "C");
}

// A trigger is spent by the transition that uses it, not by being looked at: a failed check must
// leave it set.
TEST_F(AnimationTest, TriggerStaysSetUntilATransitionTakesIt) {
  AnimationController& anim = animated(machine(R"([{"from": "A", "to": "B", "conditions": [
      {"parameter": "t"}, {"parameter": "b", "is": true}]}])"));
  frames(1);
  anim.setTrigger("t");
  // Five frames with `b` still false: the trigger's half of the conditions holds each time, but
  // the transition as a whole does not.
  frames(5);
  EXPECT_TRUE(anim.isTriggerSet("t"));
  anim.setBool("b", true);
  frames(1);
  EXPECT_EQ(anim.currentStateName(), "B");
  // Taking the transition has cleared the trigger.
  EXPECT_FALSE(anim.isTriggerSet("t"));
}

// Two behaviours on A show that hooks of one state run in the order they are listed, and that both
// exits come before the next state's enter.
TEST_F(AnimationTest, HooksRunInOrderAcrossATransition) {
  AnimationController& anim = animated(R"({
    "parameters": [{"name": "t", "type": "trigger"}],
    "states": [
      {"name": "A", "behaviours": [{"type": "RecordingBehaviour", "fields": {"tag": "A"}},
                                   {"type": "RecordingBehaviour", "fields": {"tag": "A2"}}]},
      {"name": "B", "behaviours": [{"type": "RecordingBehaviour", "fields": {"tag": "B"}}]}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "t"}]}]})");
  // Frame 1 gives the two enters and frame 2 the two updates; a state is not updated in the frame
  // that enters it.
  frames(2);
  anim.setTrigger("t");
  // Frame 3 takes the transition, with A's exits and B's enter but no update of either state;
  // frame 4 brings B's first update.
  frames(2);
  EXPECT_EQ(animationLog(), (Log{"A.enter", "A2.enter", "A.update", "A2.update", "A.exit",
                                 "A2.exit", "B.enter", "B.update"}));
}

TEST_F(AnimationTest, AnyStateTransitionDoesNotRestartItsTarget) {
  // TO_SELF marks the place inside the transition object where the option goes. The text is not
  // valid JSON until the loop below has replaced it.
  const std::string text = R"({
    "parameters": [{"name": "dead", "type": "trigger"}],
    "states": [{"name": "A"},
               {"name": "Death", "behaviours": [{"type": "RecordingBehaviour",
                                                 "fields": {"tag": "Death"}}]}],
    "transitions": [{"from": "any", "to": "Death", "conditions": [{"parameter": "dead"}]TO_SELF}]})";
  for (const bool toSelf : {false, true}) {
    // The log outlives the pass, so without this the first pass's enter would be counted in the
    // second.
    animationLog().clear();
    std::string t = text;
    // 7 is the length of the marker. The option brings its own leading comma; without it the
    // marker is simply removed.
    t.replace(t.find("TO_SELF"), 7, toSelf ? R"(, "toSelf": true)" : "");
    AnimationController& anim = animated(t);
    frames(1);
    for (int i = 0; i < 4; ++i) {
      anim.setTrigger("dead"); // as a boss does in every frame once its health is gone
      frames(1);
    }
    const auto enters = std::count(animationLog().begin(), animationLog().end(), "Death.enter");
    // The first trigger enters Death from A in both passes. The other three find Death already
    // current: they restart it with "toSelf", giving 4 enters, and do nothing without it, giving
    // 1.
    EXPECT_EQ(enters, toSelf ? 4 : 1) << "toSelf " << toSelf;
  }
}

// A frame time and the number of frames that make 3 s of it, plus one for the entry frame.
struct EventCase {
  float dt;
  int frames;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `EventCase`. Without it a failing case would be shown as raw bytes.
void PrintTo(const EventCase& c, std::ostream* os) {
  *os << c.frames << " frames of " << c.dt << " s";
}

class EventPerLoop : public AnimationTest, public ::testing::WithParamInterface<EventCase> {};

// Over 3 s of a 0.5 s loop, an event at 0.25 s fires at 0.25, 0.75, ... 2.75: six times, at any
// frame time, even when one frame passes more than half a loop.
TEST_P(EventPerLoop, FiresOncePerLoop) {
  // The returned controller is not needed: the event target on the same object writes "Hit" to the
  // log.
  animated(R"({"clips": {"walk": {"length": 0.5, "loop": true,
                                  "events": [{"time": 0.25, "method": "Hit"}]}},
               "states": [{"name": "Walk", "clip": "walk"}]})");
  frames(GetParam().frames, GetParam().dt);
  EXPECT_EQ(std::count(animationLog().begin(), animationLog().end(), "Hit"), 6);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, EventPerLoop,
                         ::testing::Values(EventCase{1.0f / 60, 181}, EventCase{0.125f, 25},
                                           EventCase{0.3f, 11}, EventCase{0.01f, 301}));

// Covers the two ends of a clip, an event at time 0 and one at its full length, and one event for
// each kind of argument.
TEST_F(AnimationTest, EventsOfAClipThatDoesNotLoopFireOnceWithTheirArguments) {
  LogCapture log;
  animated(R"({"clips": {"bite": {"length": 0.5, "events": [
                 {"time": 0, "method": "Count", "int": 2},
                 {"time": 0.25, "method": "Say", "string": "hi"},
                 {"time": 0.25, "method": "Missing"},
                 {"time": 0.5, "method": "Flag", "bool": true}]}},
               "states": [{"name": "Bite", "clip": "bite"}]})");
  // Eleven steps make 1.375 s, well past the clip's 0.5 s, so an event that fired again after the
  // end would show up in the log.
  frames(12);
  EXPECT_EQ(animationLog(), (Log{"Count 2", "Say hi", "Flag true"}));
  // The unknown method is reported once and does not hold back the event at 0.5 s that follows it.
  EXPECT_EQ(log.count("no component has the method 'Missing'"), 1);
}

TEST_F(AnimationTest, ControllerOnADestroyedObjectDoesNothing) {
  // Destroys its own object in its third update, from within the frame rather than between frames.
  struct Destroyer : Component {
    int frame = 0;
    void onUpdate() override {
      if (++frame == 3) scene().destroy(object());
    }
  };
  AnimationController& anim = animated(R"({
    "clips": {"walk": {"length": 0.5, "loop": true,
                       "events": [{"time": 0.125, "method": "Hit"}]}},
    "states": [{"name": "A", "clip": "walk", "behaviours": [
        {"type": "RecordingBehaviour", "fields": {"tag": "A"}}]}]})");
  anim.object().addComponent<Destroyer>();
  // Three frames follow the destruction; a controller still running in them would add more
  // "A.update" lines.
  frames(6);
  // Frame 1 enters; frame 2 passes the event and updates; in frame 3 the object is destroyed
  // before the controller's turn, so nothing more happens.
  EXPECT_EQ(animationLog(), (Log{"A.enter", "Hit", "A.update"}));
}

// Here the destruction comes from inside the controller's own advance, while it still has an event
// to fire and an update to make.
TEST_F(AnimationTest, AnEventThatDestroysTheObjectEndsTheAdvance) {
  // Both events lie at 0.25 s and "Vanish" is listed first, so "Hit" is due in the same step but
  // after the object has been destroyed.
  animated(R"({"clips": {"c": {"length": 1, "events": [
                 {"time": 0.25, "method": "Vanish"}, {"time": 0.25, "method": "Hit"}]}},
               "states": [{"name": "A", "clip": "c", "behaviours": [
                 {"type": "RecordingBehaviour", "fields": {"tag": "A"}}]}]})");
  frames(6);
  // Frame 2 gives the update at 0.125 s. Frame 3 reaches 0.25 s and ends at "Vanish": no "Hit", no
  // second update and no exit.
  EXPECT_EQ(animationLog(), (Log{"A.enter", "A.update", "Vanish"}));
  // Looked up by name, because a reference to the controller would no longer be valid here.
  EXPECT_EQ(engine.activeScene().find("Animated"), nullptr);
}

TEST_F(AnimationTest, TimeScaleZeroFreezesIt) {
  AnimationController& anim = animated(
      machine(R"([{"from": "A", "to": "B", "conditions": [{"parameter": "t"}]}])",
              R"(, "behaviours": [{"type": "RecordingBehaviour", "fields": {"tag": "A"}}])"));
  frames(2);
  const double time = anim.currentStateInfo().time;
  engine.time().setTimeScale(0);
  // Set while time stands still: the trigger must neither act now nor be lost.
  anim.setTrigger("t");
  frames(10);
  EXPECT_EQ(anim.currentStateInfo().time, time);
  EXPECT_EQ(anim.currentStateName(), "A");
  // No update was logged either, so the hooks stand still together with the clip.
  EXPECT_EQ(animationLog(), (Log{"A.enter", "A.update"}));
  engine.time().setTimeScale(1);
  // The first running frame takes the transition with the trigger set during the freeze.
  frames(1);
  EXPECT_EQ(anim.currentStateName(), "B");
}

// Three frames of 0.1 s add up to a hair under 0.3 s in floats; they still reach 0.3 s.
TEST_F(AnimationTest, TimesReachedAfterWholeFramesCountOnThatFrame) {
  AnimationController& anim = animated(R"({
    "clips": {"swing": {"length": 0.3, "events": [{"time": 0.3, "method": "Hit"}]}},
    "states": [{"name": "Swing", "clip": "swing"}, {"name": "Rest"}],
    "transitions": [{"from": "Swing", "to": "Rest", "exitTime": 1}]})");
  // Entry plus two steps is 0.2 s, so neither the event nor the exit time is due yet.
  frames(3, 0.1f);
  EXPECT_TRUE(animationLog().empty());
  EXPECT_EQ(anim.currentStateName(), "Swing");
  // The third step reaches the clip's end, where the event and the exit fall together: "Hit" has
  // to fire although the state is left in the same frame.
  frames(1, 0.1f);
  EXPECT_EQ(animationLog(), (Log{"Hit"}));
  EXPECT_EQ(anim.currentStateName(), "Rest");
}

TEST_F(AnimationTest, StateInfoGivesNameLengthAndTime) {
  AnimationController& anim = animated(machine(R"([{"from": "A", "to": "B", "exitTime": 2}])"));
  // Before the first frame it describes the entry state.
  EXPECT_EQ(anim.currentStateName(), "A");
  // Three steps after the entry: 3 * 0.125 = 0.375 s, which is 0.75 of the 0.5 s clip. These
  // values are exact in binary, so the doubles can be compared closely.
  frames(4);
  const AnimationStateInfo info = anim.currentStateInfo();
  EXPECT_TRUE(info.isName("A"));
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  EXPECT_TRUE(info.loop);
  EXPECT_DOUBLE_EQ(info.time, 0.375);
  EXPECT_DOUBLE_EQ(info.normalizedTime, 0.75);
  // Exit time 2 means two whole loops, 1 s. Nine frames in all make eight steps, which is exactly
  // that, so the time counted for an exit runs on past the first loop.
  frames(5);
  EXPECT_EQ(anim.currentStateName(), "B");
  EXPECT_FLOAT_EQ(anim.currentStateLength(), 0.5f);
}

/// Stands in for the sprite renderer.
struct SpriteProbe : Component, SpriteFrameTarget, ColorTarget {
  // The last values received; the test compares them after each group of frames.
  std::string frame;
  Color color;
  void setSpriteFrame(const std::string& f) override { frame = f; }
  void setAnimatedColor(const Color& c) override { color = c; }
};

// Sprite frames switch at their key, while colour, scale and position are interpolated between
// keys.
TEST_F(AnimationTest, KeyframesDriveSpriteColourScaleAndPosition) {
  AnimationController& anim = animated(R"({"clips": {"pop": {"length": 0.5,
      "sprite": [[0, "pop_0"], [0.25, "pop_1"]],
      "color": [[0, [1, 1, 1, 1]], [0.5, "#00000000"]],
      "scale": [[0, [1, 1]], [0.5, [2, 3]]],
      "position": [[0.25, [0, 0]], [0.5, [1, 2, 3]]]}},
      "states": [{"name": "Pop", "clip": "pop"}]})");
  // Added after the controller but before the first frame, and it must still receive the very
  // first key.
  auto& probe = anim.object().addComponent<SpriteProbe>();
  Transform& t = anim.transform();
  frames(1); // time 0
  EXPECT_EQ(probe.frame, "pop_0");
  EXPECT_EQ(probe.color, Color::white());
  EXPECT_EQ(t.localScale(), Vec3(1, 1, 1));
  frames(2); // time 0.25
  EXPECT_EQ(probe.frame, "pop_1");
  // Halfway between the keys at 0 and 0.5 s: the colour goes from 1 to 0 and stands at 0.5, the
  // scale from (1, 1) to (2, 3) and stands at (1.5, 2). The scale keys give two numbers, so z
  // stays 1.
  EXPECT_FLOAT_EQ(probe.color.r, 0.5f);
  EXPECT_FLOAT_EQ(probe.color.a, 0.5f);
  EXPECT_EQ(t.localScale(), Vec3(1.5f, 2, 1));
  EXPECT_EQ(t.localPosition(), Vec3(0, 0, 0));
  // Six steps in all, 0.75 s in a clip of 0.5 s that does not loop.
  frames(4); // past the end: the last keys hold
  EXPECT_EQ(probe.frame, "pop_1");
  EXPECT_EQ(probe.color, Color::clear());
  EXPECT_EQ(t.localScale(), Vec3(2, 3, 1));
  EXPECT_EQ(t.localPosition(), Vec3(1, 2, 3));
}

// A deactivated object forgets its state and its parameters, and begins again at the entry state
// with the declared defaults.
TEST_F(AnimationTest, DisablingStartsItAnew) {
  AnimationController& anim = animated(
      machine(R"([{"from": "A", "to": "B", "conditions": [{"parameter": "b", "is": true}]}])"));
  frames(1);
  anim.setBool("b", true);
  // No transition reads `n`, so it can only be back at 0 below because the parameters were reset.
  anim.setInteger("n", 7);
  frames(1);
  ASSERT_EQ(anim.currentStateName(), "B");
  anim.object().setActive(false);
  frames(2);
  anim.object().setActive(true);
  // Read before another frame runs: the parameters are already reset when the object is active
  // again. `flag` has to come back as its declared true, not as false.
  EXPECT_FALSE(anim.getBool("b"));
  EXPECT_EQ(anim.getInteger("n"), 0);
  EXPECT_TRUE(anim.getBool("flag"));
  frames(1);
  EXPECT_EQ(anim.currentStateName(), "A");
}

// One row: a small machine, the stop action to set on its controller, and whether the object is
// destroyed.
struct StopCase {
  const char* name;
  const char* states; // the entry state first
  const char* transitions;
  StopAction stopAction;
  bool gone; // after the one-shot's end
};

class StopActionTable : public AnimationTest, public ::testing::WithParamInterface<StopCase> {};

// The clips last 0.5 s: four frames of 0.125 s after the entry frame.
TEST_P(StopActionTable, AOneShotThatHasEndedDestroysItsObjectWhenAskedTo) {
  const StopCase& c = GetParam();
  AnimationController& anim = animated(std::string(R"({
    "clips": {"loop": {"length": 0.5, "loop": true}, "once": {"length": 0.5}},
    "states": )") + c.states + R"(, "transitions": )" +
                                       c.transitions + "}");
  anim.stopAction = c.stopAction;
  // A `Ref` turns false once its object is destroyed, so it can be tested afterwards; `anim` must
  // not be used from there on.
  const Ref<SceneObject> object(anim.object());
  // Entry plus three steps is 0.375 s; the next frame reaches 0.5 s, the end of the clip.
  frames(4);
  ASSERT_TRUE(object) << "the clip is still playing";
  frames(1);
  EXPECT_EQ(!object, c.gone) << "in the frame that reaches the end, after showing it";
  // Four more steps reach 1 s, a second loop end, to catch an object that should be kept but is
  // destroyed late.
  frames(4);
  EXPECT_EQ(!object, c.gone);
}

// Only a clip that ends without looping, in a state that is not left, destroys the object. A loop
// or a state without a clip has no end, and in LeftAtItsEnd the exit at time 1 is taken in the
// frame the clip ends, which moves on to Glow before the stop action applies.
INSTANTIATE_TEST_SUITE_P(
    StopActions, StopActionTable,
    ::testing::Values(StopCase{"OneShot", R"([{"name": "Burst", "clip": "once"}])", "[]",
                               StopAction::Destroy, true},
                      StopCase{"OneShotKept", R"([{"name": "Burst", "clip": "once"}])", "[]",
                               StopAction::None, false},
                      StopCase{"Looping", R"([{"name": "Glow", "clip": "loop"}])", "[]",
                               StopAction::Destroy, false},
                      StopCase{"NoClip", R"([{"name": "Still"}])", "[]", StopAction::Destroy,
                               false},
                      StopCase{"LeftAtItsEnd", R"([{"name": "Burst", "clip": "once"},
                                     {"name": "Glow", "clip": "loop"}])",
                               R"([{"from": "Burst", "to": "Glow", "exitTime": 1}])",
                               StopAction::Destroy, false}),
    [](const auto& info) { return std::string(info.param.name); });

// No frame is run, so the reports come from the setters themselves. They count once per parameter,
// not per call: a game that sets a wrong name in every frame does not flood the log.
TEST_F(AnimationTest, UnknownParametersAreReportedOnce) {
  LogCapture log;
  AnimationController& anim = animated(machine("[]"));
  for (int i = 0; i < 3; ++i) {
    anim.setTrigger("jump");
    anim.setBool("n", true); // an int, not a bool
  }
  EXPECT_EQ(log.count("has no trigger parameter 'jump'"), 1);
  EXPECT_EQ(log.count("has no bool parameter 'n'"), 1);
  // The call with the wrong type left the int parameter at its default.
  EXPECT_EQ(anim.getInteger("n"), 0);
}

} // namespace
} // namespace gf::test
