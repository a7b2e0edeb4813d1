/*
 * Checks how animation controllers are read from JSON. A table of faulty texts pins down the place
 * and message of each error, and a second table checks the sprite keys made from frame lists. The
 * remaining tests go through files: they build an engine on a content folder, load scenes or
 * controllers by name, and check sharing, error places and the shipped controllers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "animation_fixture.hpp"
#include "engine/core/load_error.hpp"
#include "engine/io/json_cursor.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/io/template_store.hpp"
#include "tests/support/case_name.hpp"

namespace gf::test {
namespace {

namespace fs = std::filesystem;

// Built from the source folder given at compile time, so the tests do not depend on the working
// directory.
const fs::path kFixtures = fs::path(GLADEFALL_SOURCE_DIR) / "tests/animation/fixtures";

using gftest::PrintTo;

// One text that must be refused. The place is a JSON pointer and must match exactly, while the
// message is only a fragment that has to occur in the real one.
struct BadAsset {
  const char* name;
  const char* json;
  const char* place;
  const char* message;
};

class AssetErrors : public ::testing::TestWithParam<BadAsset> {};

// Reading must throw a LoadError; coming back normally reaches FAIL. The file in the error is the
// name handed to read, as no file is opened here.
TEST_P(AssetErrors, NameTheFileAndThePlace) {
  try {
    ControllerAsset::read(nlohmann::json::parse(GetParam().json), "bad", "bad.json");
    FAIL() << "accepted";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.file(), "bad.json");
    EXPECT_EQ(e.place(), GetParam().place);
    EXPECT_NE(e.message().find(GetParam().message), std::string::npos) << e.what();
  }
}

// Two valid states for cases whose error lies elsewhere. The macro has no outer braces, because
// adjacent string literals are joined: the text before it opens the object and the text after it
// closes it, with commas supplied by the neighbours.
#define STATES R"("states": [{"name": "A"}, {"name": "B"}])"

// Places count from 0 and reach down to the offending element: in KeyframesMustRise,
// /clips/c/sprite/1/0 is the time of the second key, where 0.5 after 0.5 is refused because times
// must strictly rise. The behaviour cases need RecordingBehaviour, which the fixture registers
// with a single string field, tag; that is why speed is unknown and the number 3 is no valid tag.
// The case name becomes part of the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Assets, AssetErrors,
    ::testing::Values(
        BadAsset{"NoStates", R"({"states": []})", "/states", "at least one state"},
        BadAsset{"UnknownKey", R"({"layers": [], )" STATES "}", "/layers", "unknown key"},
        BadAsset{"DuplicateState", R"({"states": [{"name": "A"}, {"name": "A"}]})",
                 "/states/1/name", "duplicate state 'A'"},
        BadAsset{"UnknownEntry", R"({"entry": "Z", )" STATES "}", "/entry", "unknown state 'Z'"},
        BadAsset{"UnknownClip", R"({"states": [{"name": "A", "clip": "run"}]})", "/states/0/clip",
                 "unknown clip 'run'"},
        BadAsset{"UnknownTarget", R"({)" STATES R"(, "transitions": [
                 {"from": "A", "to": "Z", "exitTime": 1}]})",
                 "/transitions/0/to", "unknown state 'Z'"},
        BadAsset{"NoConditionNorExitTime", R"({)" STATES R"(, "transitions": [
                 {"from": "A", "to": "B"}]})",
                 "/transitions/0", "needs a condition or an exit time"},
        BadAsset{"UnknownParameter", R"({)" STATES R"(, "transitions": [
                 {"from": "A", "to": "B", "conditions": [{"parameter": "jump"}]}]})",
                 "/transitions/0/conditions/0/parameter", "unknown parameter 'jump'"},
        BadAsset{"OperatorOfAnotherType",
                 R"({"parameters": [{"name": "n", "type": "int"}], )" STATES
                 R"(, "transitions": [{"from": "A", "to": "B",
                 "conditions": [{"parameter": "n", "is": true}]}]})",
                 "/transitions/0/conditions/0", "an int condition needs one of"},
        BadAsset{"FloatEquals",
                 R"({"parameters": [{"name": "x", "type": "float"}], )" STATES
                 R"(, "transitions": [{"from": "A", "to": "B",
                 "conditions": [{"parameter": "x", "equals": 1}]}]})",
                 "/transitions/0/conditions/0", "a float condition needs one of"},
        BadAsset{"TriggerWithOperator",
                 R"({"parameters": [{"name": "t", "type": "trigger"}], )" STATES
                 R"(, "transitions": [{"from": "A", "to": "B",
                 "conditions": [{"parameter": "t", "is": true}]}]})",
                 "/transitions/0/conditions/0", "give no operator"},
        BadAsset{"ToSelfFromAState", R"({)" STATES R"(, "transitions": [
                 {"from": "A", "to": "B", "exitTime": 1, "toSelf": true}]})",
                 "/transitions/0/toSelf", "for transitions from any state"},
        BadAsset{"UnknownParameterType",
                 R"({"parameters": [{"name": "v", "type": "vector"}], )" STATES "}",
                 "/parameters/0/type", "expected \"bool\""},
        BadAsset{"KeyframesMustRise", R"({"clips": {"c": {"length": 1,
                 "sprite": [[0.5, "a"], [0.5, "b"]]}}, )" STATES "}",
                 "/clips/c/sprite/1/0", "keyframe times must rise"},
        BadAsset{"KeyframePastTheEnd", R"({"clips": {"c": {"length": 1,
                 "scale": [[0, [1, 1]], [2, [2, 2]]]}}, )" STATES "}",
                 "/clips/c/scale/1/0", "expected a number from 0 to 1"},
        BadAsset{"BadColour",
                 R"({"clips": {"c": {"length": 1, "color": [[0, "red"]]}}, )" STATES "}",
                 "/clips/c/color/0/1", "expected a colour"},
        BadAsset{"ZeroLength", R"({"clips": {"c": {"length": 0}}, )" STATES "}", "/clips/c/length",
                 "above 0 seconds"},
        BadAsset{"FramesWithoutFps", R"({"clips": {"c": {"frames": ["a", "b"]}}, )" STATES "}",
                 "/clips/c", "need \"fps\""},
        BadAsset{"FramesAndASpriteTrack", R"({"clips": {"c": {"frames": ["a"], "fps": 10,
                 "sprite": [[0, "a"]]}}, )" STATES "}",
                 "/clips/c/frames", "not both"},
        BadAsset{"NoFrames", R"({"clips": {"c": {"frames": [], "fps": 10}}, )" STATES "}",
                 "/clips/c/frames", "at least one frame"},
        BadAsset{"ZeroFps", R"({"clips": {"c": {"frames": ["a"], "fps": 0}}, )" STATES "}",
                 "/clips/c/fps", "above 0"},
        BadAsset{"FpsAlone", R"({"clips": {"c": {"length": 1, "fps": 10}}, )" STATES "}",
                 "/clips/c/fps", "goes with"},
        BadAsset{"TwoEventArguments", R"({"clips": {"c": {"length": 1, "events": [
                 {"time": 0, "method": "M", "int": 1, "string": "s"}]}}, )" STATES "}",
                 "/clips/c/events/0", "at most one argument"},
        BadAsset{"UnknownBehaviour", R"({"states": [{"name": "A", "behaviours": [
                 {"type": "Nobody"}]}]})",
                 "/states/0/behaviours/0/type", "unknown state behaviour 'Nobody'"},
        BadAsset{"UnknownBehaviourField", R"({"states": [{"name": "A", "behaviours": [
                 {"type": "RecordingBehaviour", "fields": {"speed": 3}}]}]})",
                 "/states/0/behaviours/0/fields/speed", "unknown field 'speed'"},
        BadAsset{"BadBehaviourField", R"({"states": [{"name": "A", "behaviours": [
                 {"type": "RecordingBehaviour", "fields": {"tag": 3}}]}]})",
                 "/states/0/behaviours/0/fields/tag", "expected a string for string field 'tag'"}),
    [](const ::testing::TestParamInfo<BadAsset>& info) { return info.param.name; });

#undef STATES

// Frame i gets its key at i / fps and stays visible until the next key. Without an explicit length
// the clip lasts as long as its frames, so four frames at 10 fps give 0.4 s.
TEST(FrameClips, FramesAtARateBecomeEvenlySpacedSpriteKeys) {
  struct Case {
    const char* clip;
    float length;
    std::vector<std::pair<float, const char*>> shown; // clip time and the frame seen then
  };
  // In the second case the keys lie at 0 and 0.25 s, so b holds up to the length of 1 s. In the
  // third they lie at 0, 0.5 and 1 s, but the clip ends at 0.75 s, so c is never seen and 0.74 s
  // still shows b.
  const Case cases[] = {
      {R"({"frames": ["a", "b", "c", "d"], "fps": 10, "loop": true})",
       0.4f,
       {{0, "a"}, {0.05f, "a"}, {0.1f, "b"}, {0.25f, "c"}, {0.39f, "d"}}},
      {R"({"frames": ["a", "b"], "fps": 4, "length": 1})",
       1, // a longer length holds the last
       {{0.2f, "a"}, {0.3f, "b"}, {0.9f, "b"}}},
      {R"({"frames": ["a", "b", "c"], "fps": 2, "length": 0.75})",
       0.75f, // cut short
       {{0.4f, "a"}, {0.6f, "b"}, {0.74f, "b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    // The clip is wrapped in a complete controller, since a controller needs at least one state.
    // The state does not use the clip, which is read all the same.
    const std::string text =
        std::string(R"({"clips": {"run": )") + c.clip + R"(}, "states": [{"name": "A"}]})";
    const auto asset = ControllerAsset::read(nlohmann::json::parse(text), "x", "x.json");
    const AnimationClip& clip = asset->clips().at(0);
    EXPECT_FLOAT_EQ(clip.length(), c.length);
    for (const auto& [time, frame] : c.shown) {
      // spriteAt returns a pointer, so the test must stop on null before the next line
      // dereferences it.
      ASSERT_NE(clip.spriteAt(time), nullptr);
      EXPECT_EQ(*clip.spriteAt(time), frame) << "at " << time;
    }
  }
}

class AssetFiles : public ::testing::Test {
protected:
  // The content folder is where controller names are looked up, so each test chooses its files by
  // the folder it passes.
  static Project project(const fs::path& contentDir) {
    Project p;
    p.setContentDir(contentDir);
    return p;
  }
};

// The scene gives the controller only by name. The handle on the component must equal the one the
// module returns for that name, which shows that both come from one cache.
TEST_F(AssetFiles, SceneFieldsLoadControllersByNameThroughOneCache) {
  Engine engine(project(kFixtures));
  installAnimationModule(engine);
  ASSERT_TRUE(engine.scenes().loadNow((kFixtures / "scenes/walker.json").string()));
  auto* anim = engine.activeScene().find("Walker")->getComponent<AnimationController>();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(anim->controller(), nullptr);
  EXPECT_EQ(anim->controller(), AnimationModule::of(engine).controller("walker"));
  // The first frame enters the entry state, and the second can then take the transition that the
  // bool allows.
  engine.runFrame(0.1f);
  anim->setBool("moving", true);
  engine.runFrame(0.1f);
  EXPECT_EQ(anim->currentStateName(), "Walk");
  // Describing the object must give back the controller's name, as the scene file wrote it, and
  // not its contents.
  EXPECT_EQ(describeObject(anim->object(), false)["components"][0]["fields"]["controller"],
            "walker");
}

// The error's place points into the scene, at the field that names the controller. The text must
// also carry the controller's own file and place, so that the author of the content finds the real
// cause.
TEST_F(AssetFiles, ABadControllerRefusesTheSceneNamingBothFiles) {
  Engine engine(project(kFixtures));
  try {
    readSceneFile(engine, kFixtures / "scenes/broken.json", "broken", -1);
    FAIL() << "accepted";
  } catch (const LoadError& e) {
    const std::string what = e.what();
    EXPECT_EQ(e.place(), "/objects/0/components/0/fields/controller");
    EXPECT_NE(what.find("broken.json: /transitions/0/to: unknown state 'Run'"), std::string::npos)
        << what;
  }
}

TEST_F(AssetFiles, AMissingControllerIsRefused) {
  Engine engine(project(kFixtures));
  EXPECT_THROW(AnimationModule::of(engine).controller("nothing"), LoadError);
}

// Goes through the files directly in the animation folder, without subfolders, and loads each by
// its file name without the extension, the same way a scene refers to it.
TEST_F(AssetFiles, ShippedControllersRead) {
  const fs::path content = fs::path(GLADEFALL_SOURCE_DIR) / "content";
  Engine engine(project(content));
  int read = 0;
  for (const auto& entry : fs::directory_iterator(content / "animation")) {
    // Other files in the folder are passed over and not counted.
    if (entry.path().extension() != ".json") continue;
    EXPECT_NO_THROW(AnimationModule::of(engine).controller(entry.path().stem().string()))
        << entry.path();
    ++read;
  }
  // Without this check the test would also pass on a folder with no controllers in it.
  EXPECT_GT(read, 0);
}

} // namespace
} // namespace gf::test
