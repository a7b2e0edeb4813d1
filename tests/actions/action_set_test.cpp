/*
 * Checks how a JSON description becomes a set of input actions and what those actions report when
 * keys change. A typical test parses a set against the fixture's engine, attaches listeners,
 * enables the set, queues key events and runs a frame, because queued keys have no effect before a
 * frame applies them. One table pairs the keys of successive frames with the exact notifications
 * expected, and a second pairs faulty descriptions with the error they must raise. The other tests
 * deal with lookup, enabling, timing against the physics steps, listener changes and lifetimes.
 */
#include "engine/input/action_set.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/load_error.hpp"
#include "engine/core/log.hpp"
#include "tests/actions/action_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace gf {
namespace {

// The player's keyboard controls, as the game describes them.
const char* const kPlayerControls = R"json({
  "name": "PlayerControls",
  "maps": [{
    "name": "Land", "id": "5f1e7c1a-3c55-4d1b-9d0e-1a2b3c4d5e60",
    "actions": [
      {"name": "Move", "type": "Value", "id": "0b6f0c4e-8f1d-4a8c-a7f4-2d3c4b5a6978",
       "expectedControlType": "Button", "processors": "", "interactions": "Press(behavior=2)",
       "initialStateCheck": true},
      {"name": "Jump", "type": "Button", "id": "9a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d",
       "expectedControlType": "Button", "processors": "", "interactions": "",
       "initialStateCheck": false},
      {"name": "sword", "type": "Button", "id": "1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f",
       "expectedControlType": "Button", "processors": "", "interactions": "",
       "initialStateCheck": false},
      {"name": "dash", "type": "Button", "id": "2d3e4f5a-6b7c-4d8e-9f0a-1b2c3d4e5f6a",
       "expectedControlType": "Button", "processors": "", "interactions": "",
       "initialStateCheck": false}
    ],
    "bindings": [
      {"name": "", "id": "a1", "path": "", "interactions": "", "processors": "", "groups": "",
       "action": "Move", "isComposite": false, "isPartOfComposite": false},
      {"name": "1D Axis", "id": "a2", "path": "1DAxis", "interactions": "", "processors": "",
       "groups": "", "action": "Move", "isComposite": true, "isPartOfComposite": false},
      {"name": "negative", "id": "a3", "path": "<Keyboard>/a", "interactions": "",
       "processors": "", "groups": "", "action": "Move", "isComposite": false,
       "isPartOfComposite": true},
      {"name": "positive", "id": "a4", "path": "<Keyboard>/d", "interactions": "",
       "processors": "", "groups": "", "action": "Move", "isComposite": false,
       "isPartOfComposite": true},
      {"name": "", "id": "a5", "path": "<Keyboard>/space", "interactions": "Press",
       "processors": "", "groups": "", "action": "Jump", "isComposite": false,
       "isPartOfComposite": false},
      {"name": "", "id": "a6", "path": "<Keyboard>/f", "interactions": "Press",
       "processors": "", "groups": "", "action": "sword", "isComposite": false,
       "isPartOfComposite": false},
      {"name": "", "id": "a7", "path": "<Keyboard>/e", "interactions": "Press",
       "processors": "", "groups": "", "action": "dash", "isComposite": false,
       "isPartOfComposite": false}
    ]
  }],
  "controlSchemes": []
})json";

class ActionTest : public ActionFixture {
protected:
  // Parses a fresh set on every call, so two calls in one test give two independent sets on the
  // same engine. The set comes back disabled: a test must call enable() on it or on one of its
  // maps before a key can notify anything.
  std::unique_ptr<ActionSet> controls() {
    return ActionSet::parse(engine, kPlayerControls, "PlayerControls");
  }
};

// Each step is one frame: the keys pressed or released in it, then what the listener saw.
struct KeyStep {
  // Pairs of key name and new state, true for pressed and false for released. They are queued in
  // list order, so the same key may appear twice to describe a tap.
  std::vector<std::pair<std::string, bool>> keys;
  // The exact lines in delivery order; an empty list demands silence in that frame.
  std::vector<std::string> seen;
};

using gftest::PrintTo;

// One row of the notification table. The name becomes the last part of the generated test's name,
// so gtest needs it to be unique in the table and free of spaces and punctuation.
struct NotificationCase {
  const char* name;
  std::vector<KeyStep> steps;
};

class NotificationTable : public ActionTest,
                          public ::testing::WithParamInterface<NotificationCase> {};

// Plays the steps against one set without resetting anything in between, so a key stays held until
// a later step releases it. gtest builds a new fixture, and so a new engine, for each row, which
// keeps held keys from leaking into the next one.
TEST_P(NotificationTable, NotifiesAsTheGameExpects) {
  auto set = controls();
  Recorder recorder;
  // Passing true turns an unknown name into an ActionNotFound exception, so the result can be
  // dereferenced without a null check.
  recorder.listen(*set->findAction("Move", true));
  recorder.listen(*set->findAction("Jump", true));
  set->enable();
  int frameNumber = 0;
  for (const KeyStep& step : GetParam().steps) {
    // The whole step is queued before the single frame() call. This is what lets a row describe
    // several changes that the engine sees together; one frame per key would turn the tap and turn
    // rows into ordinary presses.
    for (const auto& [name, down] : step.keys)
      key(name, down);
    // The recorder keeps adding to one list, so it is emptied here to compare this frame's lines
    // alone.
    recorder.lines.clear();
    frame();
    EXPECT_EQ(recorder.lines, step.seen) << "frame " << frameNumber;
    ++frameNumber;
  }
}

// In the braces, a step is a key list followed by a line list, so {{}, {}} is a frame without
// events that must stay silent even while a key is held. Traced for BothKeysGiveZero: A gives -1,
// adding D gives -1 + 1 = 0, releasing A leaves 1, releasing D gives 0. Move reports its release
// as "performed 0", whereas Jump reports "canceled 0". In TurnWithinOneFrame the first "performed
// 1" is the release half, which already carries the value at the end of the frame.
INSTANTIATE_TEST_SUITE_P(
    PlayerControls, NotificationTable,
    ::testing::Values(
        NotificationCase{"AxisLeftThenRelease",
                         {{{{"a", true}}, {"Move started -1", "Move performed -1"}},
                          {{}, {}},
                          {{{"a", false}}, {"Move performed 0"}}}},
        NotificationCase{"AxisRightThenRelease",
                         {{{{"d", true}}, {"Move started 1", "Move performed 1"}},
                          {{{"d", false}}, {"Move performed 0"}}}},
        // Both keys of the axis cancel out: holding D while A is held releases the axis.
        NotificationCase{"BothKeysGiveZero",
                         {{{{"a", true}}, {"Move started -1", "Move performed -1"}},
                          {{{"d", true}}, {"Move performed 0"}},
                          {{{"a", false}}, {"Move started 1", "Move performed 1"}},
                          {{{"d", false}}, {"Move performed 0"}}}},
        // A turn within one frame is a release and a new press, ending at the new value.
        NotificationCase{"TurnWithinOneFrame",
                         {{{{"a", true}}, {"Move started -1", "Move performed -1"}},
                          {{{"a", false}, {"d", true}},
                           {"Move performed 1", "Move started 1", "Move performed 1"}}}},
        NotificationCase{"ButtonPerformsOncePerPress",
                         {{{{"space", true}}, {"Jump started 1", "Jump performed 1"}},
                          {{}, {}},
                          {{}, {}},
                          {{{"space", false}}, {"Jump canceled 0"}},
                          {{{"space", true}}, {"Jump started 1", "Jump performed 1"}}}},
        // Pressed and released between two frames: the press still counts.
        NotificationCase{"TapWithinOneFrame",
                         {{{{"space", true}, {"space", false}},
                           {"Jump started 1", "Jump performed 1", "Jump canceled 0"}},
                          {{}, {}}}},
        NotificationCase{"OtherKeysAreIgnored", {{{{"w", true}, {"left", true}}, {}}}}),
    [](const ::testing::TestParamInfo<NotificationCase>& info) { return info.param.name; });

// Shows what enabling does with keys that went down earlier. The two actions differ in the
// initialStateCheck flag of the description, true for Move and false for Jump.
TEST_F(ActionTest, InitialStateCheckCountsAKeyAlreadyHeld) {
  key("a", true);
  key("space", true);
  // This frame must run before the set is enabled: it turns the queued events into held keys.
  // Without it the presses would arrive after enabling and count as new ones for both actions.
  frame();
  auto set = controls();
  Recorder recorder;
  recorder.listen(*set->findAction("Move"));
  recorder.listen(*set->findAction("Jump"));
  set->enable();
  frame();
  // Move checks its initial state; Jump does not, so the held space bar waits for a new press.
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Move started -1", "Move performed -1"}));
  recorder.lines.clear();
  // Jump never started, so letting go of the space bar brings no "canceled" line. The release is
  // still needed, because a new press requires the key to be up first.
  key("space", false);
  frame();
  EXPECT_TRUE(recorder.lines.empty());
  key("space", true);
  frame();
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Jump started 1", "Jump performed 1"}));
}

// Both sets come from the same text, so their actions share names and ids. They are nevertheless
// separate objects, and one press reaches both: one performed call from each set makes 2.
TEST_F(ActionTest, TwoLiveCopiesBothNotify) {
  auto first = controls();
  auto second = controls();
  int jumps = 0;
  first->findAction("Jump")->performed().add([&](const ActionContext&) { ++jumps; });
  second->findAction("Jump")->performed().add([&](const ActionContext&) { ++jumps; });
  first->enable();
  second->enable();
  key("space", true);
  frame();
  EXPECT_EQ(jumps, 2);
  EXPECT_NE(first->findAction("Jump"), second->findAction("Jump"));
  // Membership goes by the object and not by its name or id, since both are equal here.
  EXPECT_FALSE(first->contains(*second->findAction("Jump")));
}

TEST_F(ActionTest, DisabledMapOrSetIsSilent) {
  auto set = controls();
  Recorder recorder;
  recorder.listen(*set->findAction("Jump"));
  ActionMap& land = *set->findMap("Land", true);
  EXPECT_FALSE(land.enabled());
  key("space", true);
  frame();
  EXPECT_TRUE(recorder.lines.empty()) << "a set starts disabled";

  // Enabling a single map is enough for the set as a whole to report itself enabled.
  land.enable();
  EXPECT_TRUE(set->enabled());
  // Space is still down from the silent press above, so it has to be released before it can be
  // pressed anew. That release adds no line, and the next press adds "started" and "performed",
  // which makes the 2 expected below.
  key("space", false);
  frame();
  key("space", true);
  frame();
  EXPECT_EQ(recorder.lines.size(), 2u);

  // Space is held at this point, yet the count stays at 2 through the following frames: disabling
  // a pressed action does not send "canceled" to its listeners, and later presses are ignored too.
  set->disable();
  key("space", false);
  frame();
  key("space", true);
  frame();
  EXPECT_EQ(recorder.lines.size(), 2u);
  EXPECT_EQ(set->findAction("Jump")->phase(), ActionPhase::Disabled);
}

// An action can be found by plain name, by "Map/Action" or by id with or without braces, and each
// form must give the same pointer. A failed lookup returns null by default and throws when the
// second argument is true.
TEST_F(ActionTest, FindsActionsByNameOrIdAndFailsLoudly) {
  auto set = controls();
  Action* move = set->findAction("Move");
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(set->findAction("Land/Move"), move);
  EXPECT_EQ(set->findAction("0b6f0c4e-8f1d-4a8c-a7f4-2d3c4b5a6978"), move);
  EXPECT_EQ(set->findAction("{0b6f0c4e-8f1d-4a8c-a7f4-2d3c4b5a6978}"), move);
  EXPECT_EQ(set->findMap("5f1e7c1a-3c55-4d1b-9d0e-1a2b3c4d5e60"), &move->map());
  EXPECT_EQ(set->findAction("Fly"), nullptr);
  EXPECT_THROW(set->findAction("Fly", true), ActionNotFound);
  EXPECT_THROW(set->findMap("Water", true), ActionNotFound);
  EXPECT_THROW(move->map().findAction("Fly", true), ActionNotFound);

  std::vector<std::string> names;
  for (Action* a : set->actions())
    names.push_back(a->name());
  // Actions come in the order of the description, not sorted by name.
  EXPECT_EQ(names, (std::vector<std::string>{"Move", "Jump", "sword", "dash"}));
  // A composite and its parts count as separate bindings. Move has the axis, its two parts and one
  // further entry, 4 in all; Jump, sword and dash add one each, which gives 7 for the set.
  EXPECT_EQ(move->bindings().size(), 4u);
  EXPECT_EQ(set->bindings().size(), 7u);
  EXPECT_EQ(move->type(), ActionType::Value);
  EXPECT_TRUE(move->initialStateCheck());
}

// Gameplay code in a fixed step must already see the input of its frame. The test stores the
// delivered value from a listener and lets a component read it during the step.
TEST_F(ActionTest, DeliveredOnceBeforeThePhysicsSteps) {
  // The step length equals the frame length used below, so the frame contains exactly one physics
  // step and the probe records one value.
  engine.time().setFixedDeltaTime(0.02f);
  auto set = controls();
  set->enable();
  float seen = 0;
  int calls = 0;
  // Starts as true so that the check below also fails if the listener never runs.
  bool duringStep = true;
  set->findAction("Move")->performed().add([&](const ActionContext& c) {
    seen = c.readValue();
    duringStep = engine.time().inFixedStep();
    ++calls;
  });
  struct StepProbe : Component {
    float* seen = nullptr;
    std::vector<float> atStep;
    // Copies the value as it stands during the step. Had the action been delivered afterwards, the
    // list would hold 0 instead of 1.
    void onFixedStep() override { atStep.push_back(*seen); }
  };
  auto& probe = engine.activeScene().createObject("probe").addComponent<StepProbe>();
  probe.seen = &seen;
  key("d", true);
  engine.runFrame(0.02f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(duringStep);
  EXPECT_EQ(probe.atStep, (std::vector<float>{1.0f}));
}

TEST_F(ActionTest, ListenersComeAndGoSafely) {
  auto set = controls();
  set->enable();
  Action& jump = *set->findAction("Jump");
  LogCapture log;
  int second = 0, third = 0;
  // Declared before the first listener because that one captures it by reference. The real id is
  // assigned after the second add(), which is still before the frame that calls the listeners.
  ActionEvent::ListenerId secondId = 0;
  // Changes the listener list while it is being walked and then throws, so one notification covers
  // both disturbances. The exception must not leave frame(): it ends up in the log with the
  // action's name and the kind of notification.
  jump.performed().add([&](const ActionContext&) {
    jump.performed().remove(secondId);
    throw std::runtime_error("missing reference to a component");
  });
  secondId = jump.performed().add([&](const ActionContext&) { ++second; });
  jump.performed().add([&](const ActionContext&) { ++third; });
  key("space", true);
  frame();
  EXPECT_EQ(second, 0) << "removed by an earlier listener of the same notification";
  EXPECT_EQ(third, 1) << "a throwing listener does not stop the others";
  EXPECT_TRUE(log.contains("input action 'Jump' performed: missing reference"));
  // Three were added and one removed; throwing does not cost a listener its place.
  EXPECT_EQ(jump.performed().listenerCount(), 2u);
}

// The set is declared outside the inner block so that it outlives the engine it was parsed on.
// Unlike the fixture, the block does not call installActionModule, so parsing and enabling have to
// work without that call.
TEST_F(ActionTest, SetsMayOutliveOrPrecedeTheirModule) {
  std::unique_ptr<ActionSet> set;
  {
    Engine other;
    set = ActionSet::parse(other, kPlayerControls, "PlayerControls");
    set->enable();
    other.runFrame(1.0f / 60);
  }
  set.reset(); // the engine and its module are gone; the set leaves quietly
  SUCCEED();
}

// One row of the error table. The place is a path into the JSON with indices counted from zero, or
// a line and column when the text cannot be parsed at all. The message is a fragment, not the full
// text.
struct BadDescription {
  const char* name;
  std::string json;
  const char* place;
  const char* message;
};

/// A set with one map "M" holding a button "A" (with `extra` keys) and one binding of it.
std::string oneBinding(const std::string& binding, const std::string& extra = "") {
  // The pieces are pasted in as raw text. `extra` follows directly after "Button" and must bring
  // its own leading comma, as in `, "interactions": "Hold"`, while `binding` comes after a comma
  // that is already there.
  return R"({"name": "S", "maps": [{"name": "M", "actions": [{"name": "A", "type": "Button")" +
         extra + R"(}], "bindings": [{"action": "A", )" + binding + "}]}]}";
}

/// A set with no maps and the control schemes `schemes`.
std::string withSchemes(const std::string& schemes) {
  return R"({"maps": [], "controlSchemes": )" + schemes + "}";
}

class DescriptionErrors : public ActionTest,
                          public ::testing::WithParamInterface<BadDescription> {};

// Reaching FAIL() means the description was accepted. An exception of another type is not caught
// here, and gtest reports it as a failure. File and place must match exactly, the message only in
// part.
TEST_P(DescriptionErrors, NameTheFileAndThePlace) {
  try {
    ActionSet::parse(engine, GetParam().json, "controls.json");
    FAIL() << "accepted";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.file(), "controls.json");
    EXPECT_EQ(e.place(), GetParam().place);
    EXPECT_NE(e.message().find(GetParam().message), std::string::npos) << e.what();
  }
}

// A missing key is reported at the path it would have had, such as /controlSchemes/0/name, and a
// duplicate at its second occurrence, index 1. The malformed text is 10 characters long, so its
// error lies at column 11, just past the end. The Press(behavior=3) row needs the x delimiter
// because its text contains a closing parenthesis followed by a quote, which would end a plain raw
// string early.
INSTANTIATE_TEST_SUITE_P(
    Actions, DescriptionErrors,
    ::testing::Values(
        BadDescription{"UnknownDevice", oneBinding(R"("path": "<Joystick>/x")"),
                       "/maps/0/bindings/0/path", "unknown input device '<Joystick>'"},
        BadDescription{"UnknownKey", oneBinding(R"("path": "<Keyboard>/shift")"),
                       "/maps/0/bindings/0/path", "<Keyboard> has no control 'shift'"},
        BadDescription{"UnknownAction", R"({"maps": [{"name": "M", "actions": [],
                       "bindings": [{"action": "Fly", "path": ""}]}]})",
                       "/maps/0/bindings/0/action", "no action 'Fly'"},
        BadDescription{"PartWithoutComposite",
                       oneBinding(R"("name": "negative", "path": "<Keyboard>/a",
                                          "isPartOfComposite": true)"),
                       "/maps/0/bindings/0", "must follow its composite"},
        BadDescription{"UnknownComposite", oneBinding(R"("path": "2DVector", "isComposite": true)"),
                       "/maps/0/bindings/0/path", "unknown composite '2DVector'"},
        BadDescription{"UnknownInteraction",
                       oneBinding(R"("path": "")", R"(, "interactions": "Hold")"),
                       "/maps/0/actions/0/interactions", "unknown interaction 'Hold'"},
        BadDescription{"BadPressBehaviour",
                       oneBinding(R"("path": "")", R"x(, "interactions": "Press(behavior=3)")x"),
                       "/maps/0/actions/0/interactions", "bad parameter 'behavior'"},
        BadDescription{"Processors", oneBinding(R"("path": "")", R"(, "processors": "Invert")"),
                       "/maps/0/actions/0/processors", "processors are not supported"},
        BadDescription{"UnknownType", R"({"maps": [{"name": "M",
                       "actions": [{"name": "A", "type": "Trigger"}]}]})",
                       "/maps/0/actions/0/type", "expected \"Value\", \"Button\""},
        BadDescription{"UnknownKeyInBinding", oneBinding(R"("modifier": "x")"),
                       "/maps/0/bindings/0/modifier", "unknown key 'modifier'"},
        BadDescription{"Malformed", R"({"maps": [)", "line 1 column 11", "malformed JSON"},
        BadDescription{"SchemesNotAList", withSchemes(R"({})"), "/controlSchemes", "array"},
        BadDescription{"SchemeWithoutName", withSchemes(R"([{"devices": []}])"),
                       "/controlSchemes/0/name", "missing"},
        BadDescription{"DuplicateScheme", withSchemes(R"([{"name": "Pad"}, {"name": "Pad"}])"),
                       "/controlSchemes/1/name", "duplicate control scheme 'Pad'"},
        BadDescription{"SchemeDeviceWithoutPath",
                       withSchemes(R"([{"name": "Pad", "devices": [{"isOptional": true}]}])"),
                       "/controlSchemes/0/devices/0/devicePath", "missing"},
        BadDescription{
            "SchemeDeviceNotADevice",
            withSchemes(R"([{"name": "Pad", "devices": [{"devicePath": "<Pad>/south"}]}])"),
            "/controlSchemes/0/devices/0/devicePath", "expected a device"},
        BadDescription{"UnknownKeyInScheme", withSchemes(R"([{"name": "Pad", "group": "Pad"}])"),
                       "/controlSchemes/0/group", "unknown key 'group'"}),
    [](const ::testing::TestParamInfo<BadDescription>& info) { return info.param.name; });

} // namespace
} // namespace gf
