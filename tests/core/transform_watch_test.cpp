/*
 * Checks that a transform tells its one watcher about each kind of write to its own placement or
 * parent, passing back the slot given at registration. The fixture builds a parent, a child and an
 * unrelated object, and puts a recorder on the child. A table of writes runs through one
 * parameterised test; the two plain tests cover what must stay silent and how a watcher is
 * replaced or removed.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"

namespace gf {
namespace {

struct Heard : TransformWatcher {
  void transformWritten(int slot) override { slots.push_back(slot); }
  std::vector<int> slots;
};

class TransformWatch : public ::testing::Test {
protected:
  TransformWatch()
      : parent(engine.activeScene().createObject("parent").transform()),
        other(engine.activeScene().createObject("other").transform()),
        watched(engine.activeScene().createObject("watched", &parent).transform()) {
    parent.setLocalPosition({1, 2, 0});
    watched.setLocalPosition({3, 0, 0});
    // Registered after the set-up writes: the child's setLocalPosition above would otherwise leave
    // a 7 in the record, and a table case could pass without its own write being heard.
    watched.setWatcher(&heard, 7);
  }
  Heard heard; // first, so that it outlives the engine, whose teardown still unlinks the objects
  // Members are initialised in this order: the engine must exist before the references below take
  // objects from its scene, and parent must be bound before watched is created under it.
  Engine engine;
  Transform& parent;
  Transform& other;
  Transform& watched;
};

struct WriteCase {
  const char* name;
  std::function<void(Transform& watched, Transform& other, Engine& engine)> write;
};

class EveryWrite : public TransformWatch, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(EveryWrite, IsHeardWithTheSlot) {
  GetParam().write(watched, other, engine);
  // How often a write is reported is left open: once or several times both pass, as long as each
  // report carries slot 7.
  ASSERT_FALSE(heard.slots.empty());
  for (const int slot : heard.slots)
    EXPECT_EQ(slot, 7);
}

const WriteCase kWrites[] = {
    {"LocalPosition",
     [](Transform& t, Transform&, Engine&) {
       t.setLocalPosition({5, 0, 0});
     }},
    {"TheSameLocalPosition",
     [](Transform& t, Transform&, Engine&) { t.setLocalPosition(t.localPosition()); }},
    {"LocalRotation",
     [](Transform& t, Transform&, Engine&) {
       t.setLocalRotation(Quat::axisAngle({0, 0, 1}, 9));
     }},
    {"LocalEulerAngles",
     [](Transform& t, Transform&, Engine&) {
       t.setLocalEulerAngles({0, 0, 9});
     }},
    {"LocalScale",
     [](Transform& t, Transform&, Engine&) {
       t.setLocalScale({2, 2, 1});
     }},
    {"WorldPosition",
     [](Transform& t, Transform&, Engine&) {
       // A real move: the child stands at (1, 2, 0) + (3, 0, 0) = (4, 2, 0) in the world, so its
       // local position has to become (-1, -2, 0).
       t.setPosition({0, 0, 0});
     }},
    {"Translate",
     [](Transform& t, Transform&, Engine&) {
       t.translate({1, 0, 0});
     }},
    {"WorldRotation",
     [](Transform& t, Transform&, Engine&) {
       t.setEulerAngles({0, 0, 30});
     }},
    {"RotateZ", [](Transform& t, Transform&, Engine&) { t.rotateZ(15); }},
    {"ToARoot", [](Transform& t, Transform&, Engine&) { t.setParent(nullptr); }},
    {"ToAnotherParentKeepingTheWorld",
     [](Transform& t, Transform& other, Engine&) { t.setParent(&other); }},
    {"ToAnotherParentKeepingTheLocal",
     [](Transform& t, Transform& other, Engine&) { t.setParent(&other, false); }},
    {"UnderAnObjectOfAnotherScene",
     [](Transform& t, Transform&, Engine& engine) {
       t.setParent(&engine.persistentScene().createObject("anchor").transform());
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, EveryWrite, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformWatch, ReadsAndOtherTransformsAreNotHeard) {
  (void)watched.worldMatrix();
  (void)watched.position();
  (void)watched.rotation();
  (void)watched.lossyScale();
  other.setLocalPosition({9, 9, 0});
  // A parent's move changes the world placement, not this transform: the watcher of a child
  // must look for itself.
  parent.setLocalPosition({4, 4, 0});
  parent.setLocalScale({2, 2, 1});
  EXPECT_TRUE(heard.slots.empty());
  EXPECT_EQ(watched.watcher(), &heard);
}

TEST_F(TransformWatch, OneWatcherAtATimeAndNoneAfterItLets) {
  // Destroyed when the body ends, before the fixture's engine, so it must not still be the watcher
  // by then; the setWatcher(nullptr) below sees to that.
  Heard next;
  watched.setWatcher(&next, 2);
  watched.setLocalPosition({1, 1, 0});
  EXPECT_TRUE(heard.slots.empty());
  EXPECT_EQ(next.slots, std::vector<int>{2});
  watched.setWatcher(nullptr);
  watched.setLocalPosition({2, 2, 0});
  EXPECT_EQ(next.slots, std::vector<int>{2});
  EXPECT_EQ(watched.watcher(), nullptr);
}

} // namespace
} // namespace gf
