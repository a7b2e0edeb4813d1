/*
 * Pins down when the engine calls component hooks: on creation, enabling, frames, physics steps
 * and destruction. Components write each hook they get into one shared list, and a test empties
 * that list before the part it cares about, then compares the exact order. Frame lengths are
 * chosen for the physics steps they yield: 0.02 s gives one step, while 1/60 s gives none in the
 * first frame and one in the second, with the remainder carried over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"

namespace gf {
namespace {

/// Writes every hook it receives into a shared journal, as "name:hook".
struct Journal : Component {
  // Static, so it collects from all objects in one order and outlives each test's engine. SetUp
  // must clear it or entries from an earlier test would leak in.
  static inline std::vector<std::string> log;
  std::string label = "j";
  // The label is read at the time of the call, so a hook that runs inside addComponent still sees
  // the default "j".
  void note(const char* hook) { log.push_back(label + ":" + hook); }
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onStart() override { note("start"); }
  void onUpdate() override { note("update"); }
  void onFixedStep() override { note("fixed"); }
  void onDestroy() override { note("destroy"); }
};

/// Creates a Journal object during its first update.
struct Spawner : Component {
  void onUpdate() override {
    if (done) return;
    // Set before the object is made, so later updates add nothing more to the journal.
    done = true;
    SceneObject& o = scene().createObject("spawned");
    o.addComponent<Journal>().label = "spawned";
    Journal::log.push_back("spawned:made");
  }
  bool done = false;
};

class Hooks : public ::testing::Test {
protected:
  void SetUp() override { Journal::log.clear(); }
  Journal& journal(const std::string& label, SceneObject* parent = nullptr) {
    SceneObject& o =
        engine.activeScene().createObject(label, parent ? &parent->transform() : nullptr);
    Journal& j = o.addComponent<Journal>();
    j.label = label;
    return j;
  }
  // Returns the entries and leaves the list empty, so each call covers just what happened since
  // the last one.
  std::vector<std::string> take() { return std::exchange(Journal::log, {}); }
  Engine engine;
};

using Lines = std::vector<std::string>;

TEST_F(Hooks, CreationAndEnableRunWhenAddedStartBeforeFirstFrameHooks) {
  journal("a");
  // The label is set after addComponent, so the creation hooks carry the default label.
  EXPECT_EQ(take(), (Lines{"j:create", "j:enable"}));
  engine.runFrame(0.02f); // one physics step per frame
  EXPECT_EQ(take(), (Lines{"a:start", "a:fixed", "a:update"}));
  engine.runFrame(0.02f);
  EXPECT_EQ(take(), (Lines{"a:fixed", "a:update"}));
}

TEST_F(Hooks, ObjectCreatedDuringAFrameStartsBeforeItsFirstUpdate) {
  engine.activeScene().createObject("spawner").addComponent<Spawner>();
  engine.runFrame(1.0f / 60);
  // The label is set after addComponent, so the creation hooks carry the default label.
  EXPECT_EQ(take(), (Lines{"j:create", "j:enable", "spawned:made"}));
  // The two frames add up to 0.033 s, enough for one step of 0.02 s, which is why "fixed" appears
  // here and not in the first frame.
  engine.runFrame(1.0f / 60);
  EXPECT_EQ(take(), (Lines{"spawned:start", "spawned:fixed", "spawned:update"}));
}

TEST_F(Hooks, DisabledComponentGetsNoFrameOrPhysicsHooksAndStartsWhenEnabled) {
  Journal& j = journal("a");
  take();
  j.setEnabled(false);
  EXPECT_EQ(take(), (Lines{"a:disable"}));
  // The step of this frame is spent even though nobody receives it, so the next frame brings one
  // "fixed" and not two.
  engine.runFrame(0.02f);
  EXPECT_TRUE(take().empty());
  j.setEnabled(true);
  engine.runFrame(0.02f);
  EXPECT_EQ(take(), (Lines{"a:enable", "a:start", "a:fixed", "a:update"}));
}

TEST_F(Hooks, DeactivatingAParentDisablesDescendantsAndReactivatingEnablesThem) {
  Journal& parent = journal("p");
  journal("c", &parent.object());
  engine.runFrame(1.0f / 60);
  take();
  parent.object().setActive(false);
  // The hooks run inside setActive itself, parent first both ways; no frame is needed.
  EXPECT_EQ(take(), (Lines{"p:disable", "c:disable"}));
  engine.runFrame(1.0f / 60);
  EXPECT_TRUE(take().empty());
  parent.object().setActive(true);
  EXPECT_EQ(take(), (Lines{"p:enable", "c:enable"}));
}

TEST_F(Hooks, ObjectAddedInactiveIsCreatedOnFirstActivation) {
  SceneObject& o = engine.activeScene().createObject("later");
  o.setActive(false);
  // On an inactive object the creation hook is held back, so the label is already set when it
  // finally runs and the entry reads "later:create".
  o.addComponent<Journal>().label = "later";
  EXPECT_TRUE(take().empty());
  o.setActive(true);
  EXPECT_EQ(take(), (Lines{"later:create", "later:enable"}));
}

TEST_F(Hooks, DestructionTakesEffectAtTheEndOfTheFrameWithDisableThenDestroy) {
  Journal& j = journal("a");
  Ref<Journal> ref(j);
  engine.runFrame(1.0f / 60);
  take();
  // This only marks the object. It still gets its physics step and update in the coming frame, and
  // is disabled and destroyed after them.
  engine.activeScene().destroy(j.object());
  EXPECT_TRUE(ref); // still there until the frame ends
  engine.runFrame(1.0f / 60);
  EXPECT_EQ(take(), (Lines{"a:fixed", "a:update", "a:disable", "a:destroy"}));
  EXPECT_FALSE(ref);
}

TEST_F(Hooks, DestructionsAskedInAnyOrderRunInTheScenesOrderAndFreeOnlyTheirObjects) {
  Journal& a = journal("a");
  Journal& b = journal("b");
  Journal& c = journal("c", &b.object());
  Journal& d = journal("d");
  Journal& e = journal("e");
  engine.runFrame(1.0f / 60);
  Scene& scene = engine.activeScene();
  scene.destroy(d.object());
  scene.destroy(c.object()); // also taken along by its parent
  scene.destroy(b.object());
  scene.destroy(d.object()); // asked twice
  take();
  engine.runFrame(1.0f / 60);
  const Lines log = take();
  // Destruction follows all the updates, so the last six entries are the endings: two for each of
  // the three objects.
  const Lines ends(log.end() - 6, log.end());
  // The order is that of the scene, not of the requests d, c, b, d. A parent and its child are
  // both disabled before either is destroyed, and c and d end once although each had two reasons
  // to go.
  EXPECT_EQ(ends,
            (Lines{"b:disable", "c:disable", "b:destroy", "c:destroy", "d:disable", "d:destroy"}));
  for (const char* gone : {"b", "c", "d"})
    EXPECT_EQ(scene.find(gone), nullptr) << gone;
  EXPECT_EQ(scene.find("a"), &a.object());
  EXPECT_EQ(scene.find("e"), &e.object());
  scene.destroy(a.object());
  engine.runFrame(1.0f / 60);
  EXPECT_EQ(scene.find("a"), nullptr);
  EXPECT_EQ(scene.find("e"), &e.object()) << "the object after the freed ones stays listed";
}

TEST_F(Hooks, DelayedDestructionWaitsScaledTime) {
  Journal& j = journal("a");
  Ref<SceneObject> ref(j.object());
  engine.activeScene().destroy(j.object(), 0.1f);
  // The sixth frame starts at 5/60 s, about 0.083, still short of the 0.1 s delay.
  for (int frame = 0; frame < 6; ++frame)
    engine.runFrame(1.0f / 60);
  EXPECT_TRUE(ref);
  engine.runFrame(1.0f / 60); // the 7th frame starts at 0.1 s
  EXPECT_FALSE(ref);
}

TEST_F(Hooks, PhysicsStepsFollowTheScaledAccumulator) {
  journal("a");
  engine.runFrame(0.05f); // 2 steps, 0.01 s left over
  engine.runFrame(0.01f); // 1 more
  // At the normal scale the next frame would yield two steps; scaled to zero it adds nothing to
  // the accumulator.
  engine.time().setTimeScale(0);
  engine.runFrame(0.05f); // none
  int fixed = 0;
  for (const std::string& l : take())
    fixed += l == "a:fixed";
  EXPECT_EQ(fixed, 3);
}

TEST_F(Hooks, DeltaTimeIsTheStepLengthInsidePhysicsSteps) {
  struct Probe : Component {
    // The value -1 would remain if a hook had not run, so the checks also prove that both did.
    float fixedDt = -1, frameDt = -1;
    void onFixedStep() override { fixedDt = time().deltaTime(); }
    void onUpdate() override { frameDt = time().deltaTime(); }
  };
  Probe& p = engine.activeScene().createObject("p").addComponent<Probe>();
  engine.runFrame(0.05f);
  EXPECT_FLOAT_EQ(p.fixedDt, 0.02f);
  EXPECT_FLOAT_EQ(p.frameDt, 0.05f);
}

TEST_F(Hooks, RealFrameTimeIsClampedToAThirdOfASecond) {
  // Unclamped, 2 s would mean 100 physics steps in one frame. A third of a second limits it to
  // about 16.
  engine.runFrame(2.0f);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), Time::kMaxFrameTime);
}

} // namespace
} // namespace gf
