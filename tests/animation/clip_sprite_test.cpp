/*
 * Checks that sprites named only by an animation clip are loaded together with the scene. The
 * fixture writes a small content folder but leaves out sprites/step.json, which each test writes,
 * broken or sound, before calling load().
 */
#include <gtest/gtest.h>

#include "app/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "tests/support/scene_json.hpp"

namespace gf {
namespace {

// A controller whose clip names a sprite only there, never in a scene field.
class ClipSprites : public ::testing::Test {
protected:
  ClipSprites() {
    dir.write("project.json", "{}");
    dir.write("animation/walker.json", R"({"clips": {"walk": {"length": 1, "loop": true,
        "sprite": [[0, "ok"], [0.5, "step"]]}}, "states": [{"name": "walk", "clip": "walk"}]})");
    dir.write("sprites/ok.json",
              R"({"size": [4, 4], "shapes": [{"circle": [2, 2, 1], "color": "#ffffff"}]})");
    dir.write("scenes/s.json", R"({"objects": [{"name": "Walker", "components": [
        {"type": "SpriteRenderer"},
        {"type": "AnimationController", "fields": {"controller": "walker"}}]}]})");
  }
  bool load() {
    // The modules must be installed before the scene loads, because the scene uses their
    // components.
    EngineOptions options;
    options.contentDir = dir.path();
    engine = std::make_unique<Engine>(options);
    installModules(*engine);
    return engine->scenes().loadNow((dir.path() / "scenes/s.json").string());
  }
  // Declared before the engine, so the folder is destroyed after it and stays on disk as long as
  // the engine exists.
  test::TempDir dir;
  std::unique_ptr<Engine> engine;
};

TEST_F(ClipSprites, ABrokenSpriteOfAClipRefusesTheSceneWithTheSpritesPlace) {
  // The circle has two numbers here, where the fixture's valid sprite has three.
  dir.write("sprites/step.json",
            R"({"size": [4, 4], "shapes": [{"circle": [2, 2], "color": "#ffffff"}]})");
  LogCapture log;
  EXPECT_FALSE(load());
  // Must stop the test on any other count, since the next line takes the first entry.
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0].text;
  EXPECT_NE(line.find("s.json: /objects/0/components/1/fields/controller"), std::string::npos)
      << line;
  EXPECT_NE(line.find("sprites/step.json: /shapes/0/circle"), std::string::npos) << line;
}

TEST_F(ClipSprites, SoundSpritesLoadAndPlayWithoutComplaint) {
  dir.write("sprites/step.json",
            R"({"size": [4, 4], "shapes": [{"rect": [0, 0, 2, 2], "color": "#ffffff"}]})");
  LogCapture log;
  ASSERT_TRUE(load());
  // 90 frames at 1/60 s make 1.5 s, which passes the key at 0.5 s and the loop's end at 1 s.
  for (int i = 0; i < 90; ++i)
    engine->runFrame(1.0f / 60);
  // The first log line is only evaluated when the check fails, and then the list is not empty.
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
}

} // namespace
} // namespace gf
