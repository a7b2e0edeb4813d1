#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"

namespace gf {
namespace {

struct Marker : Component {
  int id = 0;
};
struct SubMarker : Marker {};
struct Other : Component {};

class Lookups : public ::testing::Test {
protected:
  SceneObject& make(const std::string& name, SceneObject* parent = nullptr) {
    return scene().createObject(name, parent ? &parent->transform() : nullptr);
  }
  Marker& mark(SceneObject& o, int id) {
    Marker& m = o.addComponent<Marker>();
    m.id = id;
    return m;
  }
  Scene& scene() { return engine.activeScene(); }
  // Returns ids rather than pointers, so one comparison covers both which markers were found and
  // their order.
  std::vector<int> markers(bool includeInactive = false) {
    std::vector<int> ids;
    for (Marker* m : scene().findObjectsOfType<Marker>(includeInactive))
      ids.push_back(m->id);
    return ids;
  }
  Engine engine;
};

TEST_F(Lookups, TypeListsFollowAddsDestructionsMovesAndActivityInHierarchyOrder) {
  SceneObject& a = make("a");
  SceneObject& b = make("b");
  SceneObject& a1 = make("a1", &a);
  mark(b, 3);
  mark(a, 1);
  b.addComponent<Other>();
  // The marker of b was added first, yet a comes first in the hierarchy.
  EXPECT_EQ(markers(), (std::vector<int>{1, 3}));

  // A derived class counts as its base; the list is asked for again after each change.
  a1.addComponent<SubMarker>().id = 2;
  EXPECT_EQ(markers(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(scene().findObjectsOfType<SubMarker>().size(), 1u);
  EXPECT_EQ(scene().findObjectsOfType<Other>().size(), 1u);

  a1.transform().setParent(&b.transform());
  // The child now follows b's own marker: a (1), b (3), a1 (2).
  EXPECT_EQ(markers(), (std::vector<int>{1, 3, 2}));

  b.setActive(false);
  // Switching b off hides its child a1 too.
  EXPECT_EQ(markers(), (std::vector<int>{1}));
  EXPECT_EQ(markers(true), (std::vector<int>{1, 3, 2}));
  b.setActive(true);

  // Destroys just the component, so a stays in the scene; the next line destroys a whole object.
  scene().destroy(*a.getComponent<Marker>());
  scene().destroy(a1);
  EXPECT_EQ(markers(), (std::vector<int>{1, 3, 2})) << "destruction waits for the frame's end";
  engine.runFrame(1.0f / 60);
  EXPECT_EQ(markers(), (std::vector<int>{3}));
  EXPECT_EQ(scene().findObjectOfType<SubMarker>(), nullptr);
  EXPECT_EQ(scene().findObjectOfType<Marker>()->id, 3);
}

// Objects made after a lookup join the lists at their place in hierarchy order: at the end
// when made as roots or under other new objects, in the middle under an older one.
TEST_F(Lookups, ObjectsMadeInPlayJoinTheListsInHierarchyOrder) {
  SceneObject& a = make("a");
  mark(a, 1);
  SceneObject& b = make("b");
  mark(b, 4);
  EXPECT_EQ(markers(), (std::vector<int>{1, 4}));

  SceneObject& effect = make("effect");
  mark(effect, 5);
  mark(make("spark", &effect), 6);
  EXPECT_EQ(markers(), (std::vector<int>{1, 4, 5, 6}));
  mark(make("a1", &a), 2);
  mark(a, 3); // a second marker on an older object
  EXPECT_EQ(markers(), (std::vector<int>{1, 3, 2, 4, 5, 6}));

  // Destroyed in the same frame as newcomers arrive, old and new alike.
  scene().destroy(b);
  scene().destroy(effect);
  mark(make("c"), 7);
  engine.runFrame(1.0f / 60);
  EXPECT_EQ(markers(), (std::vector<int>{1, 3, 2, 7}));
  EXPECT_EQ(scene().find("spark"), nullptr);
  EXPECT_EQ(scene().find("c")->getComponent<Marker>()->id, 7);

  // A newcomer named as an older object comes after it.
  mark(make("a"), 8);
  EXPECT_EQ(scene().find("a"), &a);
}

TEST_F(Lookups, ObjectLookupsByClassSeeDerivedClassesOnly) {
  SceneObject& o = make("o");
  o.addComponent<Other>();
  o.addComponent<SubMarker>().id = 7;
  mark(o, 8);
  ASSERT_NE(o.getComponent<Marker>(), nullptr);
  // Of two matches the one added first wins, here the derived class with id 7.
  EXPECT_EQ(o.getComponent<Marker>()->id, 7);
  EXPECT_EQ(o.getComponents<Marker>().size(), 2u);
  EXPECT_EQ(o.getComponents<SubMarker>().size(), 1u);
  EXPECT_EQ(make("p").getComponent<Marker>(), nullptr);
  EXPECT_NE(o.getComponent<Component>(), nullptr);
}

TEST_F(Lookups, FindByNameFollowsRenamesDestructionActivityAndHierarchyOrder) {
  SceneObject& first = make("Hero");
  SceneObject& second = make("Hero");
  SceneObject& later = make("Later");
  EXPECT_EQ(scene().find("Hero"), &first);

  // Moved under a later root, the first comes after the second in hierarchy order.
  first.transform().setParent(&later.transform());
  // The order is now second, later, first, so the second Hero is met first.
  EXPECT_EQ(scene().find("Hero"), &second);
  first.transform().setParent(nullptr);

  second.setName("Sidekick");
  EXPECT_EQ(scene().find("Hero"), &first);
  EXPECT_EQ(scene().find("Sidekick"), &second);
  first.setActive(false);
  EXPECT_EQ(scene().find("Hero"), nullptr);
  first.setActive(true);

  scene().destroy(first);
  engine.runFrame(1.0f / 60);
  EXPECT_EQ(scene().find("Hero"), nullptr);
  later.setName("Hero");
  EXPECT_EQ(scene().find("Hero"), &later);

  // A kept object leaves the scene's names and joins the persistent scene's.
  engine.keepAcrossLoads(second);
  EXPECT_EQ(scene().find("Sidekick"), nullptr);
  EXPECT_EQ(engine.persistentScene().find("Sidekick"), &second);
  // The engine's own lookup reaches the persistent scene too.
  EXPECT_EQ(engine.find("Sidekick"), &second);
}

} // namespace
} // namespace gf
