/*
 * Checks the shipped content for names that lead nowhere and colours outside the palette, with an
 * engine inside the test process instead of the game executable. Each test gets a new engine from
 * the fixture and walks the JSON files of one content folder, or the controls of the start screen.
 * Bad references surface at different moments (on loading a scene, copying a template, playing a
 * clip, clicking a button), so each kind has a test that forces its lookup. Most checks let the
 * loop go on, so one run can report several broken files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/load_error.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/io/template_store.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = fs::path(GLADEFALL_SOURCE_DIR) / "content";

// Searches subfolders too and returns full paths in no particular order. A missing folder throws,
// which fails the calling test.
std::vector<fs::path> filesIn(const std::string& folder) {
  std::vector<fs::path> out;
  for (const auto& e : fs::recursive_directory_iterator(kContent / folder))
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
  return out;
}

struct ShippedContent : testing::Test {
  // options() is static because it is called while this member is being initialized, before the
  // fixture is complete. The modules are installed in the constructor body, once the engine exists
  // and before a test body loads anything.
  gf::Engine engine{gf::Project::load(kContent), options()};
  static gf::EngineOptions options() {
    gf::EngineOptions o;
    o.contentDir = kContent;
    return o;
  }
  ShippedContent() { gf::installModules(engine); }
};

// Loading a scene reads every field: a sprite, sound, controller, tile set or template named
// by a scene that does not exist refuses the scene.
TEST_F(ShippedContent, EverySceneFileLoadsWithEveryAssetItNames) {
  // Scenes are taken from the folder by path, so one missing from the build list is checked as
  // well.
  for (const fs::path& scene : filesIn("scenes"))
    EXPECT_TRUE(engine.scenes().loadNow(scene.string())) << scene;
}

// Templates are read when they are copied, so each is copied once here.
TEST_F(ShippedContent, EveryTemplateBuildsWithEveryAssetItNames) {
  gf::TemplateStore store(engine);
  for (const fs::path& file : filesIn("templates")) {
    // The template name is the path below templates without its extension, with forward slashes on
    // every platform: templates/a/b.json becomes "a/b".
    const std::string name =
        fs::relative(file, kContent / "templates").replace_extension().generic_string();
    try {
      gf::instantiate(engine.activeScene(), store.get(name), {0, 0, 0}, {});
    } catch (const gf::LoadError& e) {
      // Catching the error here records the failure and lets the remaining templates be built.
      ADD_FAILURE() << name << ": " << e.what();
    }
  }
}

// Clip frames are named in controller files and looked up only when the clip plays.
TEST_F(ShippedContent, EveryClipFrameIsASprite) {
  const fs::path sprites = kContent / "sprites";
  int frames = 0;
  for (const fs::path& file : filesIn("animation")) {
    std::ifstream in(file);
    const json asset = json::parse(in);
    if (!asset.contains("clips")) continue;
    for (const auto& [clip, c] : asset["clips"].items()) {
      // A clip can name sprites in two ways: "sprite" holds keys whose second element is the name,
      // so [0.5, "x"] gives "x", while "frames" lists the names directly. Both are collected when
      // both are present.
      std::vector<std::string> names;
      if (c.contains("sprite"))
        for (const json& key : c["sprite"])
          names.push_back(key.at(1).get<std::string>());
      if (c.contains("frames"))
        for (const json& frame : c["frames"])
          names.push_back(frame.get<std::string>());
      for (const std::string& name : names) {
        ++frames;
        EXPECT_NO_THROW(gf::SpriteLibrary::load(sprites, name))
            << file.filename() << " clip " << clip << " names the missing sprite " << name;
      }
    }
  }
  // Without this the test would pass if no clip frame had been found.
  EXPECT_GT(frames, 0);
}

// One palette for the whole game: recipes use only its colours (any alpha).
TEST_F(ShippedContent, EverySpriteColourIsInThePalette) {
  std::ifstream in(kContent / "palette.json");
  const json palette = json::parse(in);
  ASSERT_LE(palette.size(), 32u);
  std::set<std::string> allowed;
  for (const auto& [name, colour] : palette.items())
    allowed.insert(colour.get<std::string>());
  auto check = [&](const fs::path& file, const json& colour) {
    if (!colour.is_string() || colour == "transparent") return;
    // The first seven characters are compared, so "#11223380" is looked up as "#112233". The match
    // is by text, which makes the case of the hex digits count.
    const std::string rgb = colour.get<std::string>().substr(0, 7);
    EXPECT_TRUE(allowed.contains(rgb)) << file.filename() << ": " << colour;
  };
  for (const fs::path& file : filesIn("sprites")) {
    std::ifstream r(file);
    const json recipe = json::parse(r);
    // A recipe can carry colours in its own palette and directly on its shapes; both must come
    // from the shared palette.
    if (recipe.contains("palette"))
      for (const auto& [key, colour] : recipe["palette"].items())
        check(file, colour);
    if (recipe.contains("shapes"))
      for (const json& shape : recipe["shapes"])
        if (shape.contains("color")) check(file, shape["color"]);
  }
}

// A button whose call names a missing object or component fails only when clicked.
TEST_F(ShippedContent, EveryControlOfTheStartScreenIsBoundToAnOperationThatExists) {
  ASSERT_TRUE(engine.scenes().loadNow("start"));
  // Follows each call as a click would, from object to component to method, without invoking it. A
  // failed ASSERT leaves only this lambda: the control's remaining calls are skipped, but the next
  // control is still checked.
  auto check = [](const gf::Component& control, const std::vector<gf::BoundCall>& calls) {
    const std::string where = control.object().path();
    EXPECT_FALSE(calls.empty()) << where << " does nothing";
    for (const gf::BoundCall& call : calls) {
      const gf::SceneObject* target = call.object.get();
      ASSERT_NE(target, nullptr) << where << ": " << call.describe();
      const gf::Component* c = target->getComponent(call.component);
      ASSERT_NE(c, nullptr) << where << ": " << call.describe();
      EXPECT_NE(c->type()->method(call.method), nullptr) << where << ": " << call.describe();
    }
  };
  int controls = 0;
  for (const gf::Button* b : engine.findObjectsOfType<gf::Button>(true))
    check(*b, b->onClick), ++controls;
  for (const gf::Slider* s : engine.findObjectsOfType<gf::Slider>(true))
    check(*s, s->onValueChanged), ++controls;
  for (const gf::Toggle* t : engine.findObjectsOfType<gf::Toggle>(true))
    check(*t, t->onValueChanged), ++controls;
  // Guards against searches that find too few controls, which would leave the loops with little or
  // nothing to check.
  EXPECT_GT(controls, 10);
}

} // namespace
