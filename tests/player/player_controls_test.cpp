/*
 * Checks the PlayerControls action set by typing on a simulated keyboard and comparing the
 * notifications that come out. Each test builds its own set on the fixture's engine and enables
 * it, since a new set is silent. key() pushes one event and runs one frame; the set then notifies
 * the listeners of single actions as well as the receivers added to the Land map. Recorder writes
 * those down as text, so that order, phase and value are compared together.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/load_error.hpp"
#include "engine/input/action_module.hpp"
#include "game/player/PlayerControls.hpp"

namespace {

/// Writes down every notification it gets as "Move performed -1".
class Recorder : public ILandActions {
public:
  std::vector<std::string> seen;
  void OnMove(const gf::ActionContext& c) override { note("Move", c); }
  void OnJump(const gf::ActionContext& c) override { note("Jump", c); }
  void OnSword(const gf::ActionContext& c) override { note("sword", c); }
  void OnDash(const gf::ActionContext& c) override { note("dash", c); }
  // Hands over the list and leaves it empty, so each check sees only what came in since the one
  // before.
  std::vector<std::string> take() { return std::exchange(seen, {}); }

private:
  void note(const char* action, const gf::ActionContext& c) {
    const char* phase = c.phase == gf::ActionPhase::Started     ? "started"
                        : c.phase == gf::ActionPhase::Performed ? "performed"
                                                                : "canceled";
    // The cast cuts the value to a whole number, which is enough for the -1, 0 and 1 of these
    // bindings; 0.5 would read as 0.
    seen.push_back(std::string(action) + " " + phase + " " + std::to_string(int(c.readValue())));
  }
};

class Controls : public ::testing::Test {
public:
  // The module goes in before a test builds its first PlayerControls on this engine.
  Controls() { gf::installActionModule(engine); }
  void key(const std::string& name, bool down) {
    gf::InputEvent e;
    e.key = name;
    e.down = down;
    engine.input().push(e);
    // One frame for each event, so a press and its release are never handled in the same frame.
    engine.runFrame(1.0f / 60);
  }
  // Lives in the fixture and so outlasts the sets, which are locals of the tests and refer to it.
  gf::Engine engine;
};

TEST_F(Controls, BuildsTheLandMapWithItsFourActionsAndSevenBindings) {
  PlayerControls controls(engine);
  EXPECT_EQ(controls.asset().name(), "PlayerControls");
  EXPECT_FALSE(controls.enabled()) << "enabled by its owner";
  std::vector<std::string> names;
  for (gf::Action* a : controls.actions())
    names.push_back(a->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Move", "Jump", "sword", "dash"}));
  LandActions land = controls.Land();
  // An action can be found by its plain name, by map and name, or by its id in braces; each way
  // leads to the same object.
  EXPECT_EQ(&land.Move(), controls.FindAction("Move"));
  EXPECT_EQ(&land.Jump(), controls.FindAction("Land/Jump"));
  EXPECT_EQ(&land.dash(), controls.FindAction("{" + land.dash().id() + "}"));
  EXPECT_EQ(&static_cast<gf::ActionMap&>(land), &land.Get());
  EXPECT_EQ(controls.FindAction("Fly"), nullptr);
  // An unknown name gives null by default and throws only when the second argument asks for it.
  EXPECT_THROW(controls.FindAction("Fly", true), gf::ActionNotFound);
  EXPECT_TRUE(controls.Contains(land.sword()));
  // The second set has an action of the same name, so Contains has to go by the object and not by
  // the name.
  PlayerControls other(engine);
  EXPECT_FALSE(controls.Contains(other.Land().sword()));

  std::vector<std::string> paths;
  for (const gf::ActionBinding* b : controls.bindings())
    paths.push_back(b->path);
  EXPECT_EQ(paths, (std::vector<std::string>{"", "1DAxis", "<Keyboard>/a", "<Keyboard>/d",
                                             "<Keyboard>/space", "<Keyboard>/f", "<Keyboard>/e"}));
}

TEST_F(Controls, MaskDevicesSchemesAndBindingSearchAreTheSets) {
  PlayerControls controls(engine);
  controls.Enable();
  Recorder a;
  controls.Land().AddCallbacks(&a);
  EXPECT_TRUE(controls.controlSchemes().empty());
  gf::Action* action = nullptr;
  // The result is the index in the list of the whole set, not within the action: f comes after the
  // four Move entries and space, so it is 5. The action is handed back through the second
  // argument.
  EXPECT_EQ(controls.FindBinding({.path = "<Keyboard>/f"}, action), 5);
  EXPECT_EQ(action, &controls.Land().sword());
  // A failed search also clears the action left over from the search before.
  EXPECT_EQ(controls.FindBinding({.groups = "Gamepad"}, action), -1);
  EXPECT_EQ(action, nullptr);

  controls.bindingMask(gf::BindingMask{.action = "Jump"});
  ASSERT_TRUE(controls.asset().bindingMask());
  EXPECT_EQ(controls.bindingMask()->action, "Jump");
  // The f key is pressed first and must stay silent, as the mask lets only the Jump bindings
  // through.
  key("f", true);
  key("space", true);
  EXPECT_EQ(a.take(), (std::vector<std::string>{"Jump started 1", "Jump performed 1"}));

  controls.bindingMask(std::nullopt);
  controls.devices(std::vector<std::string>{"<Gamepad>"});
  EXPECT_EQ(controls.asset().devices(), (std::vector<std::string>{"<Gamepad>"}));
  // Space was still down when the keyboard dropped off the list. The jump under way is ended by a
  // single cancel rather than left hanging.
  key("space", false);
  EXPECT_EQ(a.take(), (std::vector<std::string>{"Jump canceled 0"}));
  key("e", true);
  EXPECT_TRUE(a.take().empty()) << "the keyboard is not a listed device";
  controls.devices(std::nullopt);
  EXPECT_FALSE(controls.devices());
}

TEST_F(Controls, ADescriptionMissingTheMapOrAnActionFailsCreation) {
  std::string noDash = PlayerControls::kDescription;
  // The search minds upper and lower case, so after the first replacement the same call finds the
  // next place. The 6 covers the four letters and their quotes.
  noDash.replace(noDash.find("\"dash\""), 6, "\"Dash\"");
  noDash.replace(noDash.find("\"dash\""), 6, "\"Dash\""); // the binding's action too
  EXPECT_THROW(PlayerControls(engine, noDash), gf::ActionNotFound);
  std::string noLand = PlayerControls::kDescription;
  noLand.replace(noLand.find("\"Land\""), 6, "\"Sea\"");
  EXPECT_THROW(PlayerControls(engine, noLand), gf::ActionNotFound);
}

TEST_F(Controls, TheAxisReportsPressAndReleaseWithTheNewValue) {
  PlayerControls controls(engine);
  controls.Enable();
  std::vector<float> values;
  // An axis reports its release as performed with value 0, whereas a button's release is a cancel.
  // Listening to performed alone is therefore enough to learn that the character should stop.
  controls.Land().Move().performed().add(
      [&](const gf::ActionContext& c) { values.push_back(c.readValue()); });
  key("a", true);
  key("a", false);
  key("d", true);
  key("d", false);
  EXPECT_EQ(values, (std::vector<float>{-1, 0, 1, 0}));
}

TEST_F(Controls, CallbacksGetEveryNotificationOnceAndCanBeRemoved) {
  PlayerControls controls(engine);
  controls.Enable();
  Recorder a;
  LandActions land = controls.Land();
  land.AddCallbacks(&a);
  land.AddCallbacks(&a); // a duplicate is ignored
  land.AddCallbacks(nullptr);
  key("space", true);
  // One pair for one press shows that neither the second registration nor the null added a
  // receiver.
  EXPECT_EQ(a.take(), (std::vector<std::string>{"Jump started 1", "Jump performed 1"}));
  key("space", false);
  EXPECT_EQ(a.take(), (std::vector<std::string>{"Jump canceled 0"}));
  key("d", true);
  EXPECT_EQ(a.take(), (std::vector<std::string>{"Move started 1", "Move performed 1"}));
  // Removed while d is held, so the release that follows would have been reported to it otherwise.
  land.RemoveCallbacks(&a);
  land.RemoveCallbacks(&a); // not registered: nothing
  key("d", false);
  key("f", true);
  EXPECT_TRUE(a.take().empty());
}

TEST_F(Controls, SetCallbacksReplacesEveryReceiverAndNullLeavesNone) {
  PlayerControls controls(engine);
  controls.Enable();
  Recorder a, b;
  LandActions land = controls.Land();
  land.AddCallbacks(&a);
  land.SetCallbacks(&b);
  key("e", true);
  EXPECT_TRUE(a.take().empty());
  EXPECT_EQ(b.take(), (std::vector<std::string>{"dash started 1", "dash performed 1"}));
  land.SetCallbacks(nullptr);
  // The dash is still in progress here; its cancel would reach b if null had left the old receiver
  // in place.
  key("e", false);
  key("f", true);
  EXPECT_TRUE(b.take().empty());
}

TEST_F(Controls, TwoInstancesAreSeparateCopiesThatBothNotify) {
  PlayerControls first(engine), second(engine);
  first.Enable();
  second.Enable();
  int jumps = 0;
  first.Land().Jump().performed().add([&](const gf::ActionContext&) { ++jumps; });
  second.Land().Jump().performed().add([&](const gf::ActionContext&) { ++jumps; });
  // One key press reaches both sets: the first does not use it up.
  key("space", true);
  EXPECT_EQ(jumps, 2);
}

TEST_F(Controls, DisablingTheMapOrTheWholeSetSilencesIt) {
  PlayerControls controls(engine);
  controls.Enable();
  Recorder a;
  controls.Land().AddCallbacks(&a);
  controls.Land().Disable();
  EXPECT_FALSE(controls.Land().enabled());
  key("space", true);
  key("space", false);
  EXPECT_TRUE(a.take().empty());
  // Enabling the map again brings back the receiver added earlier; it need not be registered anew.
  controls.Land().Enable();
  key("space", true);
  EXPECT_FALSE(a.take().empty());
  controls.Disable();
  EXPECT_FALSE(controls.enabled());
  key("space", false);
  key("space", true);
  EXPECT_TRUE(a.take().empty());
}

TEST_F(Controls, AKeyHeldWhenEnabledCountsForTheAxisOnly) {
  // Both keys go down before the set exists, so it never sees the presses themselves.
  key("d", true);
  key("space", true);
  PlayerControls controls(engine);
  Recorder a;
  controls.Land().AddCallbacks(&a);
  controls.Enable();
  // A frame without any event, in which the enabled set takes up the held d as a Move of 1. Space
  // has to be pressed anew before it counts as a jump.
  engine.runFrame(1.0f / 60);
  EXPECT_EQ(a.take(), (std::vector<std::string>{"Move started 1", "Move performed 1"}));
}

TEST_F(Controls, DisposeDestroysTheSet) {
  PlayerControls controls(engine);
  controls.Enable();
  int jumps = 0;
  controls.Land().Jump().performed().add([&](const gf::ActionContext&) { ++jumps; });
  // The listener is still attached at this point and must not be called by the key below.
  controls.Dispose();
  key("space", true);
  EXPECT_EQ(jumps, 0);
}

TEST_F(Controls, EveryUseAfterDisposeFailsWithAClearError) {
  PlayerControls controls(engine);
  const LandActions land = controls.Land(); // a view taken before, as a player keeps one
  Recorder r;
  land.AddCallbacks(&r);
  controls.Dispose();
  controls.Dispose(); // a second call does nothing

  // Each entry is one call that must throw. The results are cast to void because only the
  // exception matters.
  const std::pair<const char*, std::function<void()>> uses[] = {
      {"Enable", [&] { controls.Enable(); }},
      {"enabled", [&] { (void)controls.enabled(); }},
      {"FindAction", [&] { (void)controls.FindAction("Move"); }},
      {"bindings", [&] { (void)controls.bindings(); }},
      {"asset", [&] { (void)controls.asset(); }},
      {"Land().Jump", [&] { (void)land.Jump(); }},
      {"Land().Enable", [&] { land.Enable(); }},
      {"Land().AddCallbacks", [&] { land.AddCallbacks(&r); }},
  };
  for (const auto& [name, use] : uses) {
    try {
      use();
      // Reached only if the call returned. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << name << " went through";
    } catch (const PlayerControls::Disposed& e) {
      EXPECT_STREQ(e.what(), "PlayerControls used after Dispose") << name;
    }
  }
  // Unlike AddCallbacks, removal is allowed after Dispose, so a receiver can still sign off when
  // the set has gone first.
  land.RemoveCallbacks(&r); // nothing registered any more: nothing to do
  key("d", true);
  EXPECT_TRUE(r.take().empty());
}

} // namespace
