/*
 * Writes small JSON scenes and templates to a temporary directory, loads them through an engine
 * and checks the resulting objects and references, or the log line that a refused file leaves. The
 * fixture gives the project its content directory, tag and layer before a test builds an engine
 * from it. load() then writes and loads the text at once, so the active scene can be read straight
 * after. One component with a field of each kind carries the values under test. The later tests
 * copy stored, live and scene-defined templates with instantiate() and follow the references
 * inside the copies.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/io/template_store.hpp"
#include "tests/support/case_name.hpp"
#include "tests/support/scene_json.hpp"

namespace gf {
namespace {

/// A component with one field of each kind the loader reads.
struct Sample : Component {
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  Vec2 offset;
  Color tint;
  LayerMask mask;
  Ref<SceneObject> target;
  Ref<Sample> peer;
  std::vector<Ref<Transform>> points;
  TemplateRef spawn;
  // Counts runs of onCreate. It is left out of describe(), so a scene file cannot set it.
  int created = 0;

  void onCreate() override { ++created; }
  // The strings are the keys a scene file may use under "fields"; another key there is refused as
  // an unknown field.
  static void describe(Schema<Sample>& s) {
    s.field("flag", &Sample::flag)
        .field("count", &Sample::count)
        .field("speed", &Sample::speed)
        .field("label", &Sample::label)
        .field("offset", &Sample::offset)
        .field("tint", &Sample::tint)
        .field("mask", &Sample::mask)
        .field("target", &Sample::target)
        .field("peer", &Sample::peer)
        .field("points", &Sample::points)
        .field("spawn", &Sample::spawn);
  }
};
GF_REGISTER_COMPONENT(Sample)

class SceneLoader : public ::testing::Test {
protected:
  // A scene may use only tag and layer names the project knows: an unlisted one refuses the whole
  // file, as the table below shows.
  SceneLoader() {
    project.setContentDir(dir.path());
    project.addTag("Player");
    project.setLayerName(8, "Ground");
  }
  /// Loads `text` as the scene file "s.json"; returns whether it loaded.
  bool load(Engine& engine, const std::string& text) {
    return engine.scenes().loadNow(dir.write("s.json", text).string());
  }
  test::TempDir dir;
  Project project;
};

TEST_F(SceneLoader, SetsEveryFieldKindAndResolvesReferencesAfterCreatingEverything) {
  Engine engine(project);
  // Hero comes first but refers to Later and its child, so references can only be resolved once
  // the file's objects exist. The peer is given by id, the target and points by path.
  ASSERT_TRUE(load(engine, R"({"objects": [
    {"name": "Hero", "tag": "Player", "layer": "Ground", "position": [1, 2],
     "rotation": 90, "scale": [2, 3],
     "components": [{"type": "Sample", "fields": {
        "flag": true, "count": 3, "speed": 2.5, "label": "hi", "offset": [1, -1],
        "tint": "#ff000080", "mask": ["Ground", 0], "target": "Later/Child",
        "peer": {"id": "other"}, "points": ["Later", "Later/Child"]}}]},
    {"name": "Later", "id": "other", "active": false,
     "components": [{"type": "Sample"}],
     "children": [{"name": "Child"}]}
  ]})"));
  Scene& s = engine.activeScene();
  SceneObject* hero = s.find("Hero");
  ASSERT_NE(hero, nullptr);
  const Sample& c = *hero->getComponent<Sample>();
  EXPECT_TRUE(c.flag);
  EXPECT_EQ(c.count, 3);
  EXPECT_FLOAT_EQ(c.speed, 2.5f);
  EXPECT_EQ(c.label, "hi");
  EXPECT_EQ(c.offset, (Vec2{1, -1}));
  // The last two hex digits are alpha: 0x80 is 128, about 0.502 of full.
  EXPECT_NEAR(c.tint.a, 128 / 255.0f, 1e-6);
  // A mask mixes names and numbers: Ground is layer 8, so the bits are 256 | 1 = 257.
  EXPECT_EQ(c.mask.bits, (1u << 8) | 1u);
  EXPECT_EQ(c.target.get(), s.findPath("Later/Child"));
  EXPECT_EQ(c.peer.get(), s.findPath("Later")->getComponent<Sample>());
  ASSERT_EQ(c.points.size(), 2u);
  EXPECT_EQ(&c.points[1]->object(), s.findPath("Later/Child"));
  EXPECT_EQ(hero->layer(), 8);
  EXPECT_EQ(hero->tag(), "Player");
  // A single number turns about z in degrees, and a two-part scale leaves z at 1.
  EXPECT_NEAR(hero->transform().eulerAngles().z, 90, 1e-3);
  EXPECT_EQ(hero->transform().localScale(), (Vec3{2, 3, 1}));
  EXPECT_EQ(c.created, 1);
  // The inactive object is not created until it is first activated.
  EXPECT_EQ(s.findPath("Later")->getComponent<Sample>()->created, 0);
}

struct BadCase {
  const char* what;
  const char* scene;
  const char* place;   // expected in the message
  const char* message; // expected in the message
};
// GoogleTest finds this by argument type and prints the case name instead of the struct's raw
// bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class BadScene : public SceneLoader, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadScene, IsRefusedWithFilePlaceAndReasonAndTheOldSceneStays) {
  const BadCase& c = GetParam();
  Engine engine(project);
  ASSERT_TRUE(load(engine, R"({"objects": [{"name": "old"}]})"));
  // Starts after the good load, so the single expected line belongs to the refusal.
  LogCapture log;
  EXPECT_FALSE(load(engine, c.scene)) << c.what;
  ASSERT_EQ(log.lines().size(), 1u) << c.what;
  const std::string& line = log.lines()[0].text;
  EXPECT_NE(line.find("s.json"), std::string::npos) << line;
  EXPECT_NE(line.find(c.place), std::string::npos) << line;
  EXPECT_NE(line.find(c.message), std::string::npos) << line;
  EXPECT_NE(engine.activeScene().find("old"), nullptr) << "the current scene stays";
}

// The place is a JSON pointer to the offending value or its object. Text that fails in the parser
// has no such path yet, so those rows expect a line number, and their scenes hold a line break to
// make it 2. The number rows split the same way: 1e400 is beyond a double, which ends near
// 1.8e308, and fails in parsing, whereas 1e39 fits a double but not a float, which ends near
// 3.4e38, and is refused when the field is read.
INSTANTIATE_TEST_SUITE_P(
    Table, BadScene,
    ::testing::Values(
        BadCase{"malformed JSON", "{\"objects\": [\n  {\"name\": }]}", "line 2", "malformed JSON"},
        BadCase{"unknown component", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                "/objects/0/components/0/type", "unknown component 'Nope'"},
        BadCase{"unknown field",
                R"({"objects": [{"components": [{"type": "Sample", "fields": {"sped": 1}}]}]})",
                "/objects/0/components/0/fields/sped", "unknown field 'sped'"},
        BadCase{"wrong type",
                R"({"objects": [{"components": [{"type": "Sample", "fields": {"count": "3"}}]}]})",
                "/objects/0/components/0/fields/count", "expected an integer"},
        BadCase{
            "reference to nothing",
            R"({"objects": [{"components": [{"type": "Sample", "fields": {"target": "Gone"}}]}]})",
            "/objects/0/components/0/fields/target", "points to no object"},
        BadCase{
            "reference to an object without the component",
            R"({"objects": [{"name": "a"}, {"components": [{"type": "Sample", "fields": {"peer": "a"}}]}]})",
            "/objects/1/components/0/fields/peer", "has no component"},
        BadCase{"duplicate id", R"({"objects": [{"id": "x"}, {"id": "x"}]})", "/objects/1/id",
                "duplicate id 'x'"},
        BadCase{"unknown tag", R"({"objects": [{"tag": "Boss"}]})", "/objects/0/tag",
                "unknown tag 'Boss'"},
        BadCase{"unknown layer", R"({"objects": [{"layer": "Water"}]})", "/objects/0/layer",
                "unknown layer"},
        BadCase{"unknown key", R"({"objects": [{"nmae": "a"}]})", "/objects/0/nmae",
                "unknown key 'nmae'"},
        BadCase{"number JSON cannot hold", "{\"objects\": [\n  {\"position\": [1e400, 0]}]}",
                "line 2 column", "number overflow"},
        BadCase{"float field beyond a float",
                R"({"objects": [{"components": [{"type": "Sample", "fields": {"speed": 1e39}}]}]})",
                "/objects/0/components/0/fields/speed", "expected a finite number"},
        BadCase{
            "vector field beyond a float",
            R"({"objects": [{"components": [{"type": "Sample", "fields": {"offset": [0, -1e300]}}]}]})",
            "/objects/0/components/0/fields/offset", "expected a finite number"},
        BadCase{"rotation beyond a float", R"({"objects": [{"rotation": 1e39}]})", "/objects/0",
                "expected a finite number"},
        BadCase{"scale beyond a float", R"({"objects": [{"scale": -1e39}]})", "/objects/0",
                "expected a finite number"},
        BadCase{"object naming its own template",
                R"({"templates": {"loop": {"children": [{"template": "loop"}]}},
                "objects": [{"template": "loop"}]})",
                "/templates/loop", "nested deeper than 256 levels"},
        BadCase{
            "missing template",
            R"({"objects": [{"components": [{"type": "Sample", "fields": {"spawn": {"template": "ghost"}}}]}]})",
            "/objects/0/components/0/fields/spawn", "template 'ghost'"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "unknown tag" becomes
      // unknown_tag. Two rows that differ only in punctuation would clash.
      std::string name = info.param.what;
      // The cast matters because isalnum is undefined for a negative char other than EOF.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Objects `levels` deep, each the only child of the one before.
std::string nestedScene(int levels) {
  std::string text = R"({"objects": [)";
  // Each pass opens one parent, so levels = 2 gives {"objects": [{"children": [{}]}]}. The second
  // loop must run just as often to close them.
  for (int i = 1; i < levels; ++i)
    text += R"({"children": [)";
  text += "{}";
  for (int i = 1; i < levels; ++i)
    text += "]}";
  return text + "]}";
}

TEST_F(SceneLoader, NestingIsBoundedWithThePlaceOfTheObjectTooDeep) {
  Engine engine(project);
  ASSERT_TRUE(load(engine, nestedScene(kMaxObjectDepth)));
  LogCapture log;
  // One object too many is still only 515 JSON levels deep (2 outer, 2 for each of 256 parents, 1
  // innermost), under the parser's 1024, so the object limit is what refuses it.
  EXPECT_FALSE(load(engine, nestedScene(kMaxObjectDepth + 1)));
  std::string place = "/objects/0";
  for (int i = 0; i < kMaxObjectDepth; ++i)
    place += "/children/0";
  EXPECT_TRUE(log.contains(place + ": objects nested deeper than 256 levels"));
  // Far deeper files (a stack's worth) are refused before they are parsed.
  log.clear();
  EXPECT_FALSE(load(engine, nestedScene(20000)));
  EXPECT_TRUE(log.contains("s.json: line 1 column "));
  EXPECT_TRUE(log.contains("nesting deeper than 1024 levels"));
}

TEST_F(SceneLoader, StoredTemplateCopiesAreRepointedToThemselves) {
  // Reached as "shot", the file name without its extension. Paths in it start at the template's
  // own root, Shot.
  dir.write("templates/shot.json", R"({"name": "Shot", "components": [
      {"type": "Sample", "fields": {"target": "Shot/Tip", "peer": "Shot", "count": 7}}],
      "children": [{"name": "Tip", "position": [1, 0]}]})");
  Engine engine(project);
  ASSERT_TRUE(load(engine, R"({"objects": [{"name": "Gun", "components": [
      {"type": "Sample", "fields": {"spawn": {"template": "shot"}}}]}]})"));
  Scene& s = engine.activeScene();
  const Sample& gun = *s.find("Gun")->getComponent<Sample>();
  // With two copies in the scene, a reference that ended up in the wrong copy would show.
  SceneObject& a = instantiate(s, gun.spawn, {5, 0, 0}, Quat::axisAngle({0, 0, 1}, 90));
  SceneObject& b = instantiate(s, gun.spawn, {-5, 0, 0}, Quat());
  const Sample& sa = *a.getComponent<Sample>();
  EXPECT_EQ(sa.count, 7);
  EXPECT_EQ(sa.created, 1) << "creation hooks run at once";
  EXPECT_EQ(sa.target.get(), &a.transform().child(0)->object());
  EXPECT_EQ(sa.peer.get(), &sa);
  EXPECT_EQ(b.getComponent<Sample>()->target.get(), &b.transform().child(0)->object());
  // Tip sits at (1, 0) in its parent. Turned 90 degrees about z that is (0, 1), and moved by (5,
  // 0) it lands on (5, 1).
  const Vec3 tip = a.transform().child(0)->position();
  EXPECT_NEAR(tip.x, 5, 1e-5);
  EXPECT_NEAR(tip.y, 1, 1e-5);
}

TEST_F(SceneLoader, LiveCopyKeepsOutsideReferencesAndRepointsInsideOnes) {
  Engine engine(project);
  ASSERT_TRUE(load(engine, R"({"objects": [
    {"name": "World"},
    {"name": "Coin", "position": [2, 3], "components": [
      {"type": "Sample", "fields": {"target": "World", "peer": "Coin", "count": 4}}]}]})"));
  Scene& s = engine.activeScene();
  SceneObject& original = *s.find("Coin");
  original.getComponent<Sample>()->count = 9; // live values are copied, not the file's
  SceneObject& copy = instantiate(s, TemplateRef::live(original));
  const Sample& c = *copy.getComponent<Sample>();
  EXPECT_EQ(c.count, 9);
  // World lies outside the copied object and is kept; Coin is the copied object itself, so peer
  // moves to the copy.
  EXPECT_EQ(c.target.get(), s.find("World"));
  EXPECT_EQ(c.peer.get(), &c);
  EXPECT_NE(copy.uid(), original.uid());
  EXPECT_NEAR(copy.transform().position().y, 3, 1e-5);
}

TEST_F(SceneLoader, SceneTemplatesAndTemplateInstancesWithOverrides) {
  Engine engine(project);
  // A key in "set" is component type, dot, field. The second instance gives no name and takes the
  // template's, so find("Coin") reaches it and not Coin A.
  ASSERT_TRUE(load(engine, R"({
    "templates": {"coin": {"name": "Coin", "components": [{"type": "Sample", "fields": {"count": 1}}]}},
    "objects": [
      {"template": "coin", "name": "Coin A", "position": [1, 0], "set": {"Sample.count": 5}},
      {"template": "coin", "position": [2, 0]}]})"));
  Scene& s = engine.activeScene();
  ASSERT_NE(s.find("Coin A"), nullptr);
  EXPECT_EQ(s.find("Coin A")->getComponent<Sample>()->count, 5);
  EXPECT_EQ(s.find("Coin")->getComponent<Sample>()->count, 1);
  EXPECT_FLOAT_EQ(s.find("Coin")->transform().position().x, 2);
}

TEST_F(SceneLoader, ARunTimeCopyOfASceneTemplateResolvesTheFilesOtherTemplates) {
  Engine engine(project);
  ASSERT_TRUE(load(engine, R"({
    "templates": {
      "rock": {"name": "Rock", "components": [
        {"type": "Sample", "fields": {"spawn": {"template": "dust"}}}],
       "children": [{"template": "dust", "name": "Trail"}]},
      "dust": {"name": "Dust", "components": [{"type": "Sample", "fields": {"count": 3}}]}},
    "objects": [{"name": "Sky", "components": [
      {"type": "Sample", "fields": {"spawn": {"template": "rock"}}}]}]})"));
  Scene& s = engine.activeScene();
  // The copy is made after loading has ended, so the file's own templates must still be reachable
  // through the reference.
  SceneObject& rock = instantiate(s, s.find("Sky")->getComponent<Sample>()->spawn, {}, Quat());
  EXPECT_EQ(rock.transform().child(0)->object().getComponent<Sample>()->count, 3);
  SceneObject& dust = instantiate(s, rock.getComponent<Sample>()->spawn, {}, Quat());
  EXPECT_EQ(dust.name(), "Dust");
}

TEST_F(SceneLoader, TemplateThatNamesItselfLoads) {
  dir.write("templates/echo.json", R"({"name": "Echo", "components": [
      {"type": "Sample", "fields": {"spawn": {"template": "echo"}}}]})");
  Engine engine(project);
  // The spawn field keeps a reference and builds nothing, so loading ends. A template that lists
  // itself among its children, as in the table, is expanded until the depth limit refuses it.
  const TemplateRef t = engine.templates().get("echo");
  SceneObject& o = instantiate(engine.activeScene(), t, {}, Quat());
  EXPECT_TRUE(o.getComponent<Sample>()->spawn);
}

} // namespace
} // namespace gf
