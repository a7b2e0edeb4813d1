/*
 * Checks how scenes are loaded, replaced and reloaded through the engine's scene manager, and how
 * faulty project files are reported. The fixture writes small JSON scenes to a temporary directory
 * and lists them in a Project, from which each scene test builds its own engines. `loadNow`
 * replaces the scene within the call, while `loadScene` and `reloadActiveScene` are requests that
 * a following `runFrame` carries out at its end. Two registered components count updates and
 * physics steps in static counters, which outlive the scenes and have to be reset before they are
 * read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "tests/support/scene_json.hpp"

namespace gf {
namespace {

/// Asks for a scene load from its update, as a door or a menu button would.
struct Loader : Component {
  static inline int updates = 0; // counted across instances: the loader is gone after the load
  std::string next;
  // Counts before asking, so the frame that requests the load is included.
  void onUpdate() override {
    ++updates;
    if (!next.empty()) scenes().loadScene(next);
  }
  static void describe(Schema<Loader>& s) { s.field("next", &Loader::next); }
};
// Registration lets the scene files below create the component by its type name, and `describe`
// lets them fill in `next`.
GF_REGISTER_COMPONENT(Loader)

/// Counts physics steps, across instances.
struct Stepper : Component {
  static inline int steps = 0;
  void onFixedStep() override { ++steps; }
  static void describe(Schema<Stepper>&) {}
};
GF_REGISTER_COMPONENT(Stepper)

class Scenes : public ::testing::Test {
protected:
  // The order of adding gives the build indices: "start" is 0, "level 1" is 1 and "broken" is 2.
  // The last names a component type that is not registered, so the load fails on its content
  // although the file exists.
  Scenes() {
    project.addScene("start", dir.write("start.json", R"({"objects": [{"name": "menu",
        "components": [{"type": "Loader", "fields": {"next": "level 1"}}]}]})"));
    project.addScene("level 1", dir.write("level1.json", R"({"objects": [{"name": "hero",
        "components": [{"type": "Stepper"}]}]})"));
    project.addScene(
        "broken", dir.write("broken.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})"));
  }
  test::TempDir dir;
  Project project;
};

TEST_F(Scenes, LoadRequestedDuringAFrameTakesEffectAtItsEnd) {
  Engine engine(project);
  ASSERT_TRUE(engine.scenes().loadNow("start"));
  EXPECT_EQ(engine.scenes().activeSceneBuildIndex(), 0);
  // A handle rather than a pointer, as it is asked after its target has gone with the old scene.
  Ref<Loader> ref(engine.activeScene().find("menu")->getComponent<Loader>());
  Loader::updates = 0;
  engine.runFrame(1.0f / 60);
  EXPECT_EQ(Loader::updates, 1) << "the old scene ran its whole frame";
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine.scenes().activeSceneName(), "level 1");
  EXPECT_EQ(engine.scenes().activeSceneBuildIndex(), 1);
  EXPECT_NE(engine.activeScene().find("hero"), nullptr);
}

TEST_F(Scenes, LoadsByBuildIndexAndFileAndKeepsTheSceneOnBadRequests) {
  Engine engine(project);
  ASSERT_TRUE(engine.scenes().loadNow("level 1"));
  // Starts after the good load, so only messages about the bad requests are counted.
  LogCapture log;
  engine.scenes().loadScene("level 9");
  // The build list has indices 0 to 2, so 7 and -1 miss it on either side.
  engine.scenes().loadScene(7);
  engine.scenes().loadScene(-1);
  engine.scenes().loadScene("broken");
  engine.runFrame(1.0f / 60);
  EXPECT_EQ(engine.scenes().activeSceneName(), "level 1");
  EXPECT_EQ(log.count("the current scene stays"), 3);
  EXPECT_TRUE(log.contains("broken.json: /objects/0/components/0/type: unknown component 'Nope'"));

  engine.scenes().loadScene(0);
  engine.runFrame(1.0f / 60);
  EXPECT_EQ(engine.scenes().activeSceneName(), "start");
  // A file of the build list keeps its name and index when loaded by path.
  ASSERT_TRUE(engine.scenes().loadNow((dir.path() / "level1.json").string()));
  EXPECT_EQ(engine.scenes().activeSceneBuildIndex(), 1);
  // A file outside the build list is named after its file name without the extension and has index
  // -1. An empty JSON object is enough for a scene.
  ASSERT_TRUE(engine.scenes().loadNow(dir.write("extra.json", "{}").string()));
  EXPECT_EQ(engine.scenes().activeSceneName(), "extra");
  EXPECT_EQ(engine.scenes().activeSceneBuildIndex(), -1);
}

// A reload reads the file again: a scene opened from a file outside the build list too.
TEST_F(Scenes, ReloadingTheActiveSceneReadsItsOwnFileAgain) {
  struct Case {
    std::string open;
    const char* name;
    int buildIndex;
  };
  const std::string extra = dir.write("extra.json", R"({"objects": [{"name": "thing"}]})").string();
  for (const Case& c : {Case{"level 1", "level 1", 1}, Case{extra, "extra", -1}}) {
    Engine engine(project);
    ASSERT_TRUE(engine.scenes().loadNow(c.open));
    // Each file holds a different object, picked here by whether the case is in the build list.
    const char* object = c.buildIndex < 0 ? "thing" : "hero";
    SceneObject* before = engine.activeScene().find(object);
    ASSERT_NE(before, nullptr);
    const Ref<SceneObject> old(before);
    LogCapture log;
    engine.scenes().reloadActiveScene();
    engine.runFrame(1.0f / 60);
    EXPECT_FALSE(old) << c.name << ": the old scene is gone";
    EXPECT_EQ(engine.scenes().activeSceneName(), c.name);
    EXPECT_EQ(engine.scenes().activeSceneBuildIndex(), c.buildIndex);
    EXPECT_NE(engine.activeScene().find(object), nullptr) << c.name;
    // The message is evaluated only when the check fails, and then the log has a first line to
    // show.
    EXPECT_TRUE(log.lines().empty()) << c.name << ": " << log.lines().front().text;
  }
}

// A level reached through the start screen, or restarted, draws the random numbers and takes
// the physics steps of a fresh run of it.
TEST_F(Scenes, EverySceneStartsFromTheRunsSeedAndAFreshPhysicsStep) {
  constexpr float kFrame = 1.0f / 60; // a physics step of 0.02 s falls between frames
  // Puts a random draw and the running step count of each of four frames into one list, so a
  // single comparison shows a difference in either. Four frames cover about 0.067 s, or roughly
  // three steps of 0.02 s; time left over from an earlier scene could shift the frames they fall
  // in.
  const auto firstFrames = [&](Engine& engine) {
    Stepper::steps = 0;
    std::vector<float> draws;
    for (int frame = 0; frame < 4; ++frame) {
      draws.push_back(engine.random().value());
      engine.runFrame(kFrame);
      draws.push_back(static_cast<float>(Stepper::steps));
    }
    return draws;
  };
  Engine fresh(project);
  ASSERT_TRUE(fresh.scenes().loadNow("level 1"));
  const std::vector<float> expected = firstFrames(fresh);

  Engine engine(project);
  ASSERT_TRUE(engine.scenes().loadNow("start"));
  // Uses up a random number, and the frame below adds physics time, so the level matches a fresh
  // run only if the load resets both.
  engine.random().value();
  engine.runFrame(kFrame);
  ASSERT_EQ(engine.scenes().activeSceneName(), "level 1");
  EXPECT_EQ(firstFrames(engine), expected) << "reached from the start scene";
  engine.scenes().reloadActiveScene();
  // Still runs the old scene before the reload at its end; the steps it takes are cleared when
  // `firstFrames` starts.
  engine.runFrame(kFrame);
  EXPECT_EQ(firstFrames(engine), expected) << "restarted";
}

TEST(Project, BadProjectFilesNameTheirPlace) {
  test::TempDir dir;
  // Pairs a faulty project file with the text its error must contain: a path into the JSON, with
  // array positions counted from 0, or the complaint itself.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"scenes": [{"name": "a"}]})", "/scenes/0"},
      {R"({"layers": {"40": "Deep"}})", "/layers/40"},
      {R"({"tags": ["ok", 3]})", "/tags/1"},
      {R"({"scenes": [{"name": "a", "path": "a.json"}, {"name": "a", "path": "b.json"}]})",
       "duplicate scene name"},
  };
  for (const auto& [text, place] : cases) {
    dir.write("project.json", text);
    try {
      Project::load(dir.path());
      // Reached only when the load did not throw, which is a failure for each of these files.
      ADD_FAILURE() << text;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(place), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("project.json"), std::string::npos) << e.what();
    }
  }
}

} // namespace
} // namespace gf
