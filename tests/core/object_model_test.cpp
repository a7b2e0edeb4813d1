/*
 * Drives the scene object model through a real Engine and checks handles, lookups, transforms and
 * moves between scenes. Most tests build a small tree with `make`, change it, run frames of 1/60 s
 * and then look at the tree, the handles or the captured log. Destruction and requested scene
 * loads take effect at the end of a frame, so the position of each `runFrame` between a change and
 * a check matters. Tests that load scenes build their own Engine from a Project instead of using
 * the fixture's.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "tests/support/scene_json.hpp"

namespace gf {
namespace {

struct Marker : Component {
  // Tells the found components apart, so a lookup can be checked by number.
  int id = 0;
};
struct Other : Component {};

/// Dereferences a handle each frame; counts the frames in which it got past it.
struct Follower : Component {
  Ref<SceneObject> target;
  int reached = 0;
  // A dead or unset handle ends the step at the dereference, so the count below it rises only in
  // frames where the target could be reached.
  void onUpdate() override {
    target->name();
    ++reached;
  }
};

class ObjectModel : public ::testing::Test {
protected:
  // Without a parent the object becomes a root of the active scene, placed after the roots made
  // before it.
  SceneObject& make(const std::string& name, SceneObject* parent = nullptr) {
    return engine.activeScene().createObject(name, parent ? &parent->transform() : nullptr);
  }
  Engine engine;
};

TEST_F(ObjectModel, DeadReferenceStopsTheStepAndIsLoggedOncePerFrame) {
  LogCapture log;
  SceneObject& target = make("target");
  Follower& f = make("follower").addComponent<Follower>();
  f.target = Ref<SceneObject>(target);
  engine.runFrame(1.0f / 60);
  EXPECT_EQ(f.reached, 1);
  engine.activeScene().destroy(target);
  EXPECT_FALSE(f.target.destroyed()) << "until the end of the frame";
  engine.runFrame(1.0f / 60); // the target goes at the end of this frame
  EXPECT_FALSE(f.target);
  EXPECT_TRUE(f.target == nullptr);
  EXPECT_TRUE(f.target.destroyed());
  // `destroyed()` tells a handle whose target went from one that never had a target, although both
  // test false.
  EXPECT_FALSE(Ref<SceneObject>().destroyed()) << "an unset handle is not a destroyed one";
  engine.runFrame(1.0f / 60);
  engine.runFrame(1.0f / 60);
  // The first two frames got past the handle, as the target lived to the end of the second. The
  // last two stopped at it, which leaves the count at 2 and gives the two log lines.
  EXPECT_EQ(f.reached, 2);
  EXPECT_EQ(log.count("missing reference"), 2); // one line in each of the two frames
  for (const LogCapture::Line& line : log.lines())
    EXPECT_EQ(line.level, LogLevel::Info)
        << "a target destroyed in play is no fault: " << line.text;
}

TEST_F(ObjectModel, AnUnsetReferenceStopsTheStepWithAnError) {
  LogCapture log;
  Follower& f = make("follower").addComponent<Follower>();
  engine.runFrame(1.0f / 60);
  EXPECT_EQ(f.reached, 0);
  // Must be an assertion that ends the test, because the next lines index the first entry.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.lines()[0].text.find("missing reference"), std::string::npos);
}

TEST_F(ObjectModel, FindsByNameTagTypeAndPathInHierarchyOrder) {
  SceneObject& canvas = make("Canvas");
  SceneObject& pause = make("Pause", &canvas);
  SceneObject& button = make("Button", &pause);
  // A root made after Canvas, so it follows the whole Canvas subtree. The nested Button therefore
  // wins each first-match lookup, even though it lies deeper.
  SceneObject& second = make("Button");
  button.setTag("Player");
  second.setTag("Player");
  pause.addComponent<Marker>().id = 1;
  second.addComponent<Marker>().id = 2;
  Scene& s = engine.activeScene();
  EXPECT_EQ(s.findPath("Canvas/Pause/Button"), &button);
  EXPECT_EQ(s.findPath("Canvas/Nothing"), nullptr);
  EXPECT_EQ(s.find("Button"), &button);
  EXPECT_EQ(s.findWithTag("Player"), &button);
  EXPECT_EQ(s.findAllWithTag("Player").size(), 2u);
  EXPECT_EQ(s.findObjectOfType<Marker>()->id, 1);

  // Only Pause is switched off, but Button below it counts as inactive too, so the lookups move on
  // to the second Button.
  pause.setActive(false);
  // Inactive objects are skipped by name, tag and type, but a path still reaches them.
  EXPECT_EQ(s.find("Button"), &second);
  EXPECT_EQ(s.findWithTag("Player"), &second);
  EXPECT_EQ(s.findObjectOfType<Marker>()->id, 2);
  EXPECT_EQ(s.findObjectOfType<Marker>(true)->id, 1);
  EXPECT_EQ(s.findPath("Canvas/Pause/Button"), &button);
}

TEST_F(ObjectModel, ComponentsInChildrenComeInHierarchyOrder) {
  SceneObject& root = make("root");
  SceneObject& a = make("a", &root);
  // The child gets its marker before its parent does, so the expected 1, 2, 3 can only come from
  // the hierarchy, not from the order of adding.
  make("a1", &a).addComponent<Marker>().id = 2;
  a.addComponent<Marker>().id = 1;
  make("b", &root).addComponent<Marker>().id = 3;
  root.addComponent<Other>();
  std::vector<int> ids;
  for (Marker* m : root.getComponentsInChildren<Marker>())
    ids.push_back(m->id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(root.getComponentInChildren<Marker>()->id, 1);
  // The search upwards goes past `a`, which has no Other, and finds the one on the root.
  EXPECT_NE(a.getComponentInParent<Other>(), nullptr);
}

TEST_F(ObjectModel, ChildPlacementFollowsAMovedTurnedAndScaledParent) {
  SceneObject& parent = make("parent");
  SceneObject& child = make("child", &parent);
  child.transform().setLocalPosition({1, 0, 0});
  parent.transform().setPosition({5, 2, 0});
  parent.transform().setLocalRotation(Quat::axisAngle({0, 0, 1}, 90));
  parent.transform().setLocalScale({2, 2, 1});
  // The offset (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved by
  // (5, 2, 0), which gives (5, 4, 0).
  const Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 5, 1e-5);
  EXPECT_NEAR(p.y, 4, 1e-5);
  // A half turn about y faces the other way: the child's offset mirrors.
  parent.transform().setLocalRotation(Quat::axisAngle({0, 1, 0}, 180));
  // The scaled offset (2, 0, 0) turns into (-2, 0, 0), so x is 5 - 2 = 3.
  EXPECT_NEAR(child.transform().position().x, 3, 1e-5);
  EXPECT_TRUE(child.transform().worldMatrix().mirrorsPlane());
  EXPECT_NEAR(child.transform().right().x, -1, 1e-5);
}

TEST_F(ObjectModel, ReparentingKeepsTheWorldPlacementAndRefusesCycles) {
  SceneObject& a = make("a");
  SceneObject& b = make("b");
  a.transform().setPosition({3, 0, 0});
  b.transform().setPosition({1, 1, 0});
  b.transform().setParent(&a.transform());
  EXPECT_NEAR(b.transform().position().x, 1, 1e-5);
  // The world x of 1 is kept under a parent at x = 3, so the local x becomes 1 - 3 = -2.
  EXPECT_NEAR(b.transform().localPosition().x, -2, 1e-5);
  a.transform().setParent(&b.transform()); // would be a cycle
  // The refused call leaves both objects as they were: `a` is still a root and `b` its first
  // child.
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().siblingIndex(), 0);
}

TEST_F(ObjectModel, KeptObjectSurvivesASceneLoad) {
  Project project;
  test::TempDir dir;
  project.addScene("one", dir.write("one.json", R"({"objects": [{"name": "local"}]})"));
  Engine e(project);
  ASSERT_TRUE(e.scenes().loadNow("one"));
  SceneObject& keeper = e.activeScene().createObject("keeper");
  Ref<SceneObject> kept(keeper);
  // Taken before the reload, so it stays bound to the first "local" and does not pass to the new
  // object of the same name.
  Ref<SceneObject> local(e.activeScene().find("local"));
  e.keepAcrossLoads(keeper);
  // Only asks for the load; the scene is replaced at the end of the next frame.
  e.scenes().loadScene("one");
  e.runFrame(1.0f / 60);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(local);
  EXPECT_EQ(e.find("keeper"), kept.get());
  EXPECT_NE(e.find("local"), nullptr); // the reloaded copy
}

TEST_F(ObjectModel, AnObjectAskedToGoThatMovesToAnotherSceneStillGoesAtTheFramesEnd) {
  Scene& home = engine.activeScene();
  SceneObject& leaving = home.createObject("leaving");
  Ref<SceneObject> ref(leaving);
  home.destroy(leaving);
  // The object changes scene while its destruction is still pending, so the request has to go
  // along with it or the object would live on in the persistent scene.
  engine.keepAcrossLoads(leaving);
  engine.runFrame(1.0f / 60);
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine.find("leaving"), nullptr);
}

TEST_F(ObjectModel, EveryWayOutOfASceneCountsAsADeparture) {
  Scene& home = engine.activeScene();
  Scene& kept = engine.persistentScene();
  SceneObject& anchor = kept.createObject("anchor");
  // Both counters are compared with their values at this point, so what was counted earlier does
  // not matter.
  const std::uint64_t before = home.departures();
  const std::uint64_t keptBefore = kept.departures();
  make("child", &make("stays")); // made and moved inside the scene: no departure
  EXPECT_EQ(home.departures(), before);

  // Going under a parent of the same scene leaves the count alone; only the move to the persistent
  // scene below adds one, although it also takes the object from its parent.
  make("keeper").transform().setParent(&make("parent").transform());
  engine.keepAcrossLoads(*home.find("keeper"));
  EXPECT_EQ(home.departures(), before + 1);
  EXPECT_EQ(&engine.find("keeper")->scene(), &kept);

  SceneObject& rider = make("rider");
  rider.transform().setParent(&anchor.transform()); // under an object of the other scene
  EXPECT_EQ(home.departures(), before + 2);
  EXPECT_EQ(&rider.scene(), &kept);
  EXPECT_EQ(kept.departures(), keptBefore); // arrivals are not departures
}

/// Game components may name a field like the engine's own accessors.
struct Shot : Component {
  float lifetime = 5;
};

TEST_F(ObjectModel, AComponentWithAFieldNamedLifetimeCanBeReferenced) {
  SceneObject& o = make("shot");
  // The float hides any inherited member of the same name, so the handle must compile and follow
  // the component without looking that name up on Shot.
  Ref<Shot> shot(o.addComponent<Shot>());
  EXPECT_EQ(shot->lifetime, 5.0f);
  engine.activeScene().destroy(o);
  engine.runFrame(1.0f / 60);
  EXPECT_FALSE(shot);
}

/// Reaches the engine's scenes from its last hooks.
struct Farewell : Component {
  // Must be set before the component is disabled, since `onDisable` writes through it unchecked.
  std::vector<std::string>* seen = nullptr;
  void onDisable() override { seen->push_back(engine().activeScene().name()); }
  // The result is dropped: the point is that the persistent scene can still be searched this late.
  void onDestroy() override { engine().persistentScene().findObjectOfType<Farewell>(); }
};

TEST_F(ObjectModel, LastHooksOfAReplacedSceneAndOfTheEngineStillReachBothScenes) {
  // Declared outside the block because the hooks still write to it while the engine is being
  // destroyed at the block's end.
  std::vector<std::string> seen;
  {
    Project project;
    test::TempDir dir;
    project.addScene("one", dir.write("one.json", R"({"objects": []})"));
    project.addScene("two", dir.write("two.json", R"({"objects": []})"));
    Engine e(project);
    ASSERT_TRUE(e.scenes().loadNow("one"));
    e.activeScene().createObject("a").addComponent<Farewell>().seen = &seen;
    SceneObject& kept = e.activeScene().createObject("kept");
    kept.addComponent<Farewell>().seen = &seen;
    e.keepAcrossLoads(kept);
    // Replaces scene "one" at once, so `a` records "one" here, while `kept` has already left that
    // scene and records nothing yet.
    ASSERT_TRUE(e.scenes().loadNow("two"));
    e.activeScene().createObject("b").addComponent<Farewell>().seen = &seen;
  }
  // The replaced scene is still the active one while its objects go; at the end the active
  // scene goes first, then the kept object, with the emptied scene still standing.
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "two"}));
}

} // namespace
} // namespace gf
