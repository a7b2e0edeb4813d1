/*
 * Checks how sprite recipes written in JSON become pixels, and how faulty ones are reported. Small
 * recipes go straight through buildSprite, while the library tests load recipe files by name from
 * a folder. The last test takes the longest path, from a scene file's sprite field through the
 * engine's content folder to the loaded sprite. Failures are expected as LoadError, whose place is
 * a JSON pointer to the offending value.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/load_error.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/support/case_name.hpp"
#include "tests/support/scene_json.hpp"

namespace gf {
namespace {

// The last argument is the file name that a LoadError from this recipe reports, which the refusal
// tests compare.
SpriteRef build(const char* text) { return buildSprite(json::parse(text), "test", "test.json"); }

TEST(SpriteRecipe, GridUsesThePaletteRowsFromTheTop) {
  const SpriteRef s = build(R"({"pixelsPerUnit": 8, "pivot": [0.5, 0],
    "palette": {"r": "#ff0000", "b": "#0000ff80"},
    "pixels": ["r.b", "bbr"]})");
  ASSERT_EQ(s->width, 3);
  ASSERT_EQ(s->height, 2);
  // pixel(0, 0) is the first character of the first row, so y counts downwards from the top.
  EXPECT_EQ(s->pixel(0, 0), (Color{1, 0, 0, 1}));
  EXPECT_EQ(s->pixel(1, 0).a, 0.0f); // '.' is clear
  EXPECT_NEAR(s->pixel(2, 0).a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(s->pixel(2, 1), (Color{1, 0, 0, 1}));
  // Exact comparison works because eighths have exact float values: 3 pixels at 8 per unit are
  // 0.375 wide.
  EXPECT_EQ(s->worldSize(), (Vec2{3 / 8.0f, 2 / 8.0f}));
  EXPECT_EQ(s->pivot, (Vec2{0.5f, 0}));
}

TEST(SpriteRecipe, ShapesReplaceWhatTheyCoverAndTheGridGoesOnTop) {
  // Shapes apply in list order, and a null colour writes transparency over what is there. The
  // triangle's slanted side is the line x + y = 2. Pixel (0, 0) lies on the inner side, while the
  // square of pixel (1, 1) only touches the line at its corner and stays green.
  const SpriteRef s = build(R"({"size": [8, 8], "shapes": [
      {"rect": [0, 0, 8, 8], "color": "#00ff00"},
      {"circle": [4, 4, 2], "color": null},
      {"triangle": [0, 0, 2, 0, 0, 2], "color": "#ff0000"}]})");
  EXPECT_EQ(s->pixel(7, 7), (Color{0, 1, 0, 1}));
  EXPECT_EQ(s->pixel(4, 4).a, 0.0f); // the clear circle cut a hole
  EXPECT_EQ(s->pixel(0, 0), (Color{1, 0, 0, 1}));
  EXPECT_EQ(s->pixel(1, 1), (Color{0, 1, 0, 1})); // outside the triangle's hypotenuse
}

// A recipe that must be refused, the pointer the error must carry, and a fragment its message must
// contain. Matching a fragment leaves the rest of the wording free to change.
struct BadRecipe {
  const char* text;
  const char* place;
  const char* says;
};
// GoogleTest finds this by argument lookup and uses it to describe a failing case, instead of
// dumping the struct's bytes.
void PrintTo(const BadRecipe& c, std::ostream* os) { *os << c.place << ": " << c.says; }

class BadRecipes : public testing::TestWithParam<BadRecipe> {};

TEST_P(BadRecipes, AreRefusedWithTheFileAndThePlace) {
  const BadRecipe& c = GetParam();
  // A try block is used instead of EXPECT_THROW because the error's file, place and message are
  // inspected too.
  try {
    build(c.text);
    FAIL() << "accepted " << c.text;
  } catch (const LoadError& e) {
    EXPECT_EQ(e.file(), "test.json");
    EXPECT_EQ(e.place(), c.place) << e.what();
    EXPECT_NE(e.message().find(c.says), std::string::npos) << e.what();
  }
}

// Pointers count from 0 but messages count columns from 1, so the 'x' at index 1 is "column 2".
// 4e9 doesn't fit a 32-bit int and 1e39 is beyond the largest float, about 3.4e38, so both must be
// caught as range errors. Border [2, 1, 3, 1] fails because its first and third sides need 2 + 3 =
// 5 of 4 pixels.
INSTANTIATE_TEST_SUITE_P(
    Sprites, BadRecipes,
    testing::Values(
        BadRecipe{R"({"pixels": ["ab"], "palette": {"a": "#fff"}})", "/palette/a", "colour"},
        BadRecipe{R"({"pixels": ["..", "..x"]})", "/pixels/1", "3 characters"},
        BadRecipe{R"({"pixels": ["..", ".x"]})", "/pixels/1", "column 2: 'x'"},
        BadRecipe{R"({"pixels": [], "size": [2, 2]})", "/pixels", "array of rows"},
        BadRecipe{R"({"pixels": [".."], "pixelsPerUnit": 0})", "/pixelsPerUnit", "above 0"},
        BadRecipe{R"({"pixels": [".."], "colour": 1})", "/colour", "unknown key"},
        BadRecipe{R"({"shapes": []})", "/", "\"size\""},
        BadRecipe{R"({"size": [5000, 2]})", "/size", "1 to 4096"},
        BadRecipe{R"({"size": [4e9, 2]})", "/size", "1 to 4096"},
        BadRecipe{R"({"size": [2, 2], "shapes": [{"rect": [0, 0, 1e39, 1], "color": null}]})",
                  "/shapes/0/rect", "finite"},
        BadRecipe{R"({"pixels": [".."], "pixelsPerUnit": 1e39})", "/pixelsPerUnit", "above 0"},
        BadRecipe{R"({"size": [2, 2], "shapes": [{"oval": [1], "color": null}]})", "/shapes/0/oval",
                  "one shape"},
        BadRecipe{R"({"size": [2, 2], "shapes": [{"rect": [0, 0, 1]}]})", "/shapes/0/rect",
                  "4 numbers"},
        BadRecipe{R"({"size": [2, 2], "shapes": [{"rect": [0, 0, 1, 1]}]})", "/shapes/0",
                  "\"color\""},
        BadRecipe{R"({"size": [4, 4], "border": [1, 1, 1]})", "/border", "4 numbers"},
        BadRecipe{R"({"size": [4, 4], "border": [1, -1, 1, 1]})", "/border", "from 0"},
        BadRecipe{R"({"size": [4, 4], "border": [1, 0.5, 1, 1]})", "/border", "whole"},
        BadRecipe{R"({"size": [4, 4], "border": [2, 1, 3, 1]})", "/border", "wider"}));

TEST(SpriteLibrary, EveryShippedRecipeBuilds) {
  const std::filesystem::path dir = std::filesystem::path(GLADEFALL_SOURCE_DIR) / "content/sprites";
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    // The iterator also yields the sub-folders themselves, which are skipped here along with files
    // of other kinds.
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // Recipes in sub-folders are named by their path: "ui/panel".
    const std::string name =
        std::filesystem::relative(entry.path(), dir).replace_extension().generic_string();
    SCOPED_TRACE(name);
    const SpriteRef s = SpriteLibrary::load(dir, name);
    EXPECT_GT(s->width, 0);
    ++count;
  }
  // Without a minimum the test would pass on an empty folder. It's a lower bound, so adding
  // recipes doesn't break it.
  EXPECT_GE(count, 7);
}

TEST(SpriteLibrary, LoadsEachRecipeOnceAndReportsMissingOnes) {
  test::TempDir dir;
  dir.write("sprites/dot.json", R"({"pixels": ["#"], "palette": {"#": "#ffffff"}})");
  const SpriteRef a = SpriteLibrary::load(dir.path() / "sprites", "dot");
  EXPECT_EQ(SpriteLibrary::load(dir.path() / "sprites", "dot"), a);
  EXPECT_THROW(SpriteLibrary::load(dir.path() / "sprites", "nothing"), LoadError);
}

// The sprite name is resolved while the scene is being read, not at the first draw. That's why a
// bad name can be reported with the pointer to its field.
TEST(SpriteField, SceneNamesASpriteAndABadNameFailsTheLoadWithThePointer) {
  test::TempDir dir;
  dir.write("sprites/dot.json", R"({"pixels": ["#"], "palette": {"#": "#ffffff"}})");
  const auto good = dir.write("good.json", R"({"objects": [{"name": "A", "components": [
      {"type": "SpriteRenderer", "fields": {"sprite": "dot", "flipX": true}}]}]})");
  const auto bad = dir.write("bad.json", R"({"objects": [{"name": "A", "components": [
      {"type": "SpriteRenderer", "fields": {"sprite": "nope"}}]}]})");
  Project project;
  project.setContentDir(dir.path());
  Engine engine(project);
  auto scene = readSceneFile(engine, good, "good", -1);
  const SpriteRenderer* sr = scene->find("A")->getComponent<SpriteRenderer>();
  ASSERT_TRUE(sr->sprite);
  EXPECT_EQ(sr->sprite->name, "dot");
  EXPECT_TRUE(sr->flipX);
  try {
    readSceneFile(engine, bad, "bad", -1);
    FAIL() << "a missing sprite was accepted";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.place(), "/objects/0/components/0/fields/sprite");
    EXPECT_NE(e.message().find("nope"), std::string::npos) << e.what();
  }
}

} // namespace
} // namespace gf
