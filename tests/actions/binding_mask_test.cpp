/*
 * Checks how a set narrows its bindings, by a mask over their properties or by a list of devices,
 * and what its actions report when that choice changes. The fixture registers a test pad whose
 * controls read ordinary keys, parses one description with two maps, and enables it with a
 * recorder on Jump and Move. Tests then alternate between changing the filter and running single
 * frames, since the effects of a change arrive with the next frame. Keys stay held across steps,
 * so the expected lines depend on the whole sequence before them.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/load_error.hpp"
#include "tests/actions/action_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace gf {
namespace {

/// A pad for these tests: its controls read keys, so frames are driven by key events.
void registerPad() {
  // The function receives a control's name and returns the reader for it. Any name other than
  // "south" and "left" falls through to the key "l", so a misspelt pad control in a description
  // would act as "right". The reader keeps its own copy of the key.
  registerInputDevice("<Pad>", [](std::string_view control) -> ControlReader {
    const std::string key = control == "south" ? "k" : control == "left" ? "j" : "l";
    return [key](const Input& in) {
      const bool held = in.getKey(key);
      // The first number is 1 while the key is held; the second is also 1 when getKeyDown reports
      // a press. A key for which getKeyDown is true but which is no longer held thus gives {0, 1},
      // so a short tap is not lost.
      return ControlSample{held ? 1.0f : 0.0f, held || in.getKeyDown(key) ? 1.0f : 0.0f};
    };
  });
}

// Jump on space or the pad's south (k); Move on A/D or the pad's left/right (j/l); Back on
// escape in a second map. Groups mark what belongs to which scheme.
const char* const kSchemes = R"json({
  "name": "Schemes",
  "maps": [{
    "name": "Land",
    "actions": [
      {"name": "Jump", "type": "Button"},
      {"name": "Move", "type": "Value", "interactions": "Press(behavior=2)",
       "initialStateCheck": true}
    ],
    "bindings": [
      {"path": "<Keyboard>/space", "groups": "Keyboard", "action": "Jump"},
      {"path": "<Pad>/south", "groups": "Pad", "action": "Jump"},
      {"name": "1D Axis", "path": "1DAxis", "action": "Move", "isComposite": true},
      {"name": "negative", "path": "<Keyboard>/a", "groups": "Keyboard", "action": "Move",
       "isPartOfComposite": true},
      {"name": "positive", "path": "<Keyboard>/d", "groups": "Keyboard", "action": "Move",
       "isPartOfComposite": true},
      {"name": "negative", "path": "<Pad>/left", "groups": "Pad;Touch", "action": "Move",
       "isPartOfComposite": true},
      {"name": "positive", "path": "<Pad>/right", "groups": "Pad", "action": "Move",
       "isPartOfComposite": true}
    ]
  }, {
    "name": "Menu",
    "actions": [{"name": "Back", "type": "Button", "id": "7e1f0a52-93c4-4b8e-a1d6-0c2b3a4d5e6f"}],
    "bindings": [{"path": "<Keyboard>/escape", "groups": "Keyboard;Pad", "action": "Back"}]
  }],
  "controlSchemes": [
    {"name": "Keyboard", "devices": [{"devicePath": "<Keyboard>"}]},
    {"name": "Pad", "bindingGroup": "PadGroup",
     "devices": [{"devicePath": "<Pad>", "isOptional": false, "isOR": false},
                 {"devicePath": "<Keyboard>", "isOptional": true, "isOR": true}]}
  ]
})json";

class Masks : public ActionFixture {
protected:
  // The pad has to be registered before parsing, because a path with an unknown device is rejected
  // as a load error. Back has no listener here, so its notifications never show up in the recorded
  // lines.
  Masks() {
    registerPad();
    set = ActionSet::parse(engine, kSchemes, "schemes.json");
    recorder.listen(*set->findAction("Jump", true));
    recorder.listen(*set->findAction("Move", true));
    set->enable();
  }
  /// Applies `keys` (name, down) in one frame and returns what the actions notified.
  std::vector<std::string> step(std::vector<std::pair<std::string, bool>> keys = {}) {
    // Queues the whole list and then runs one frame. Taking the lines also empties the recorder,
    // so the next call starts fresh; called without arguments, it shows what a frame delivers when
    // no key changes.
    for (const auto& [name, down] : keys)
      key(name, down);
    frame();
    return recorder.take();
  }
  using Lines = std::vector<std::string>;

  std::unique_ptr<ActionSet> set;
  // The listeners hold this object's address, so it must stay in place for as long as the set can
  // notify.
  Recorder recorder;
};

using gftest::PrintTo;

// The index counts through the bindings of both maps as one list: Land holds 0 to 6 and Menu's
// single binding is 7. It is -1 when nothing matches.
struct FindCase {
  const char* name;
  BindingMask mask;
  int index;
  const char* action; // nullptr when none matches
};

class FindBinding : public Masks, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindBinding, GivesTheFirstMatchAcrossMapsWithItsAction) {
  // Starting from a real action proves that a failed search resets the pointer to null instead of
  // leaving it untouched.
  Action* action = set->findAction("Back"); // overwritten either way
  const int index = set->findBinding(GetParam().mask, action);
  EXPECT_EQ(index, GetParam().index);
  if (!GetParam().action) {
    EXPECT_EQ(action, nullptr);
    return;
  }
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->name(), GetParam().action);
  // Ties the two results together: the returned index must lead, in the set's flat list, to a
  // binding of the returned action.
  EXPECT_EQ(set->bindings().at(index)->action, GetParam().action);
}

// Groups are split at semicolons and compared whole, so "Touch" finds "Pad;Touch" at 5 while "Pa"
// finds nothing. For NameAndGroup, binding 4 is "positive" but on the keyboard, 5 is in Pad but
// "negative", and 6 is the first to satisfy both.
INSTANTIATE_TEST_SUITE_P(
    Actions, FindBinding,
    ::testing::Values(
        FindCase{"EmptyMaskMatchesTheFirst", {}, 0, "Jump"},
        FindCase{"Path", {.path = "<Pad>/south"}, 1, "Jump"},
        FindCase{"Group", {.groups = "Pad"}, 1, "Jump"},
        FindCase{"GroupLaterInTheList", {.groups = "Touch"}, 5, "Move"},
        FindCase{"EmptyGroupIsNoGroup", {.groups = ""}, 2, "Move"},
        FindCase{"GroupIsWholeNotAPrefix", {.groups = "Pa"}, -1, nullptr},
        FindCase{"NameAndGroup", {.groups = "Pad", .name = "positive"}, 6, "Move"},
        FindCase{"ActionInTheSecondMap", {.action = "Back"}, 7, "Back"},
        FindCase{"ActionById", {.action = "{7e1f0a52-93c4-4b8e-a1d6-0c2b3a4d5e6f}"}, 7, "Back"},
        FindCase{
            "EveryPartMustMatch", {.path = "<Keyboard>/escape", .action = "Jump"}, -1, nullptr}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return info.param.name; });

TEST_F(Masks, BindingsAndControlSchemesComeFromTheDescription) {
  std::vector<std::string> paths;
  for (const ActionBinding* b : set->bindings())
    paths.push_back(b->path);
  EXPECT_EQ(paths, (Lines{"<Keyboard>/space", "<Pad>/south", "1DAxis", "<Keyboard>/a",
                          "<Keyboard>/d", "<Pad>/left", "<Pad>/right", "<Keyboard>/escape"}));

  const std::vector<ControlScheme>& schemes = set->controlSchemes();
  ASSERT_EQ(schemes.size(), 2u);
  EXPECT_EQ(schemes[0].name, "Keyboard");
  // The second scheme sets its own bindingGroup, which differs from its name, so the two checks
  // cover both the default and an explicit value.
  EXPECT_EQ(schemes[0].bindingGroup, "Keyboard") << "defaults to the name";
  ASSERT_EQ(schemes[0].devices.size(), 1u);
  EXPECT_EQ(schemes[0].devices[0].devicePath, "<Keyboard>");
  EXPECT_FALSE(schemes[0].devices[0].isOptional);
  EXPECT_EQ(schemes[1].bindingGroup, "PadGroup");
  ASSERT_EQ(schemes[1].devices.size(), 2u);
  EXPECT_TRUE(schemes[1].devices[1].isOptional);
  EXPECT_TRUE(schemes[1].devices[1].isOR);
  EXPECT_FALSE(set->bindingMask());
  EXPECT_FALSE(set->devices());
}

TEST_F(Masks, AMaskLeavesOutWhatItDoesNotMatchUntilCleared) {
  set->setBindingMask(BindingMask{.groups = "Pad"});
  ASSERT_TRUE(set->bindingMask());
  EXPECT_EQ(set->bindingMask()->groups, "Pad");
  EXPECT_EQ(step({{"space", true}, {"a", true}}), Lines{});
  // The keyboard keys go up in the same frame as the pad keys go down. Only the pad keys pass the
  // mask, and the releases add nothing because their presses were never counted. It also leaves
  // space up for the fresh press after the mask is cleared.
  EXPECT_EQ(step({{"space", false}, {"a", false}, {"k", true}, {"l", true}}),
            (Lines{"Jump started 1", "Jump performed 1", "Move started 1", "Move performed 1"}));
  EXPECT_EQ(step({{"k", false}, {"l", false}}), (Lines{"Jump canceled 0", "Move performed 0"}));

  set->setBindingMask(std::nullopt);
  EXPECT_EQ(step({{"space", true}}), (Lines{"Jump started 1", "Jump performed 1"}));
}

// A composite counts through its parts: those that match, or all of them when it matches.
TEST_F(Masks, CompositePartsCountWhenTheyOrTheirCompositeMatch) {
  set->setBindingMask(BindingMask{.groups = "Touch"});
  EXPECT_EQ(step({{"l", true}}), Lines{}) << "the pad's positive part is not in Touch";
  EXPECT_EQ(step({{"l", false}, {"j", true}}), (Lines{"Move started -1", "Move performed -1"}));
  EXPECT_EQ(step({{"j", false}}), (Lines{"Move performed 0"}));

  // This path matches the composite itself but not the parts' own paths, yet D still moves the
  // axis. Space stays silent because Jump's bindings have other paths.
  set->setBindingMask(BindingMask{.path = "1DAxis"});
  EXPECT_EQ(step({{"d", true}}), (Lines{"Move started 1", "Move performed 1"}));
  EXPECT_EQ(step({{"d", false}, {"space", true}}), (Lines{"Move performed 0"}));
}

// What was held through a binding that is left out is released, as a device would report it;
// a binding let in again counts at once only with the initial-state check (Move has it).
TEST_F(Masks, ChangingTheMaskReleasesWhatItLeavesOutAndNothingSticks) {
  EXPECT_EQ(step({{"space", true}, {"a", true}}),
            (Lines{"Jump started 1", "Jump performed 1", "Move started -1", "Move performed -1"}));
  // Space and A are still held when the mask drops them. The setter itself notifies nobody; the
  // next frame delivers both releases, and the one after it is silent, so they are sent once.
  set->setBindingMask(BindingMask{.groups = "Pad"});
  EXPECT_EQ(recorder.take(), Lines{}) << "delivered with the next frame, not by the setter";
  EXPECT_EQ(step(), (Lines{"Jump canceled 0", "Move performed 0"}));
  EXPECT_EQ(step(), Lines{});

  // Both keys are still down when their bindings return. Move starts again at -1 from the held A,
  // while Jump needs space to go up and down once more.
  set->setBindingMask(std::nullopt);
  EXPECT_EQ(step(), (Lines{"Move started -1", "Move performed -1"}));
  EXPECT_EQ(step({{"space", false}}), Lines{}) << "Jump's held space was its resting state";
  EXPECT_EQ(step({{"space", true}}), (Lines{"Jump started 1", "Jump performed 1"}));
}

TEST_F(Masks, AnActionStillHeldThroughAnotherBindingStaysPressed) {
  EXPECT_EQ(step({{"space", true}, {"k", true}}), (Lines{"Jump started 1", "Jump performed 1"}));
  // Jump is held through space and K together, so losing the keyboard binding changes nothing for
  // its listeners. Releasing K then cancels it although space is physically still down, since a
  // binding that is left out no longer holds the action.
  set->setBindingMask(BindingMask{.groups = "Pad"});
  EXPECT_EQ(step(), Lines{});
  EXPECT_EQ(step({{"k", false}}), (Lines{"Jump canceled 0"}));
}

// A binding has to pass both the device list and the mask. Space and D stay held from the first
// step to the end, and each filter change decides whether they count.
TEST_F(Masks, DevicesLimitBindingsToTheListedOnesAndCombineWithTheMask) {
  set->setDevices(std::vector<std::string>{"<Pad>"});
  EXPECT_EQ(set->devices(), (std::vector<std::string>{"<Pad>"}));
  EXPECT_EQ(step({{"space", true}, {"d", true}}), Lines{});
  EXPECT_EQ(step({{"k", true}}), (Lines{"Jump started 1", "Jump performed 1"}));

  EXPECT_EQ(step({{"k", false}}), (Lines{"Jump canceled 0"}));

  set->setDevices(std::vector<std::string>{"<Keyboard>"});
  EXPECT_EQ(step(), (Lines{"Move started 1", "Move performed 1"}))
      << "Move checks its initial state; Jump's held space waits for a new press";

  set->setBindingMask(BindingMask{.groups = "Pad"});
  EXPECT_EQ(step(), (Lines{"Move performed 0"})) << "nothing is both on the keyboard and in Pad";
  EXPECT_EQ(step({{"k", true}}), Lines{}) << "the pad is not a listed device";

  // Lifting the device limit leaves the Pad mask in force. K went down while the pad was not
  // listed, so its release is silent and Jump waits for the next press; the held space and D
  // remain outside the mask.
  set->setDevices(std::nullopt);
  EXPECT_EQ(set->devices(), std::nullopt);
  EXPECT_EQ(step({{"k", false}}), Lines{});
  EXPECT_EQ(step({{"k", true}}), (Lines{"Jump started 1", "Jump performed 1"}));
}

} // namespace
} // namespace gf
