#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/support/scene_json.hpp"

namespace gf {
namespace {

// Both blink frames share this one white pixel, so only the sprite's name tells them apart.
const char* const kDot = R"({"pixelsPerUnit": 1, "palette": {"x": "#ffffff"}, "pixels": ["x"]})";

/// A content folder of the test's own, and an engine with every module once a scene is loaded.
class AnimatedSprite : public ::testing::Test {
protected:
  /// Writes `objects` as a scene of the folder and loads it into a new engine.
  bool load(const char* objects) {
    project.setContentDir(dir.path());
    engine = std::make_unique<Engine>(project);
    installModules(*engine);
    const std::string scene = dir.write("scenes/s.json", objects).string();
    return engine->scenes().loadNow(scene);
  }

  test::TempDir dir;
  Project project;
  std::unique_ptr<Engine> engine;
};

// A clip's sprite and colour tracks reach the sprite renderer on the same object.
TEST_F(AnimatedSprite, ClipTracksChangeTheSpriteAndItsColour) {
  dir.write("sprites/blink_a.json", kDot);
  dir.write("sprites/blink_b.json", kDot);
  dir.write("animation/blink.json", R"({
    "clips": {"blink": {"length": 0.5, "loop": true,
                        "sprite": [[0, "blink_a"], [0.25, "blink_b"]],
                        "color": [[0, [1, 1, 1, 1]], [0.5, [1, 0, 0, 1]]]}},
    "entry": "Blink", "states": [{"name": "Blink", "clip": "blink"}]})");
  ASSERT_TRUE(load(R"({"objects": [{"name": "Lamp",
    "components": [{"type": "SpriteRenderer"},
                   {"type": "AnimationController", "fields": {"controller": "blink"}}]}]})"));
  const SpriteRenderer& r = *engine->activeScene().find("Lamp")->getComponent<SpriteRenderer>();
  engine->runFrame(0.1f);
  ASSERT_TRUE(r.sprite);
  EXPECT_EQ(r.sprite->name, "blink_a");
  for (int frame = 0; frame < 3; ++frame)
    engine->runFrame(0.1f);
  EXPECT_EQ(r.sprite->name, "blink_b"); // 0.3 s into the clip
  EXPECT_LT(r.color.g, 1.0f);
}

// A one-shot effect made from a template shows its frames and then removes itself.
TEST_F(AnimatedSprite, AOneShotEffectRemovesItselfAfterItsLastFrame) {
  dir.write("sprites/puff_a.json", kDot);
  dir.write("sprites/puff_b.json", kDot);
  dir.write("animation/puff.json", R"({
    "clips": {"puff": {"length": 0.3, "sprite": [[0, "puff_a"], [0.2, "puff_b"]]}},
    "entry": "Puff", "states": [{"name": "Puff", "clip": "puff"}]})");
  ASSERT_TRUE(load(R"({"objects": [{"name": "Puff",
    "components": [{"type": "SpriteRenderer"},
                   {"type": "AnimationController",
                    "fields": {"controller": "puff", "stopAction": "Destroy"}}]}]})"));
  const Ref<SceneObject> puff(*engine->activeScene().find("Puff"));
  for (int frame = 0; frame < 3; ++frame)
    engine->runFrame(0.1f);
  ASSERT_TRUE(puff);
  EXPECT_EQ(puff->getComponent<SpriteRenderer>()->sprite->name, "puff_b");
  engine->runFrame(0.1f); // 0.3 s: the end
  EXPECT_FALSE(puff);
}

TEST_F(AnimatedSprite, AMissingFrameRefusesTheScene) {
  dir.write("animation/broken.json", R"({"clips": {"c": {"length": 1, "sprite": [[0, "nowhere"]]}},
    "entry": "S", "states": [{"name": "S", "clip": "c"}]})");
  LogCapture log;
  EXPECT_FALSE(load(R"({"objects": [{"name": "Lamp",
    "components": [{"type": "SpriteRenderer"},
                   {"type": "AnimationController", "fields": {"controller": "broken"}}]}]})"))
      << "rather than failing every frame it plays";
  EXPECT_TRUE(log.contains("/objects/0/components/1/fields/controller"));
  EXPECT_TRUE(log.contains("sprites/nowhere.json"));
}

} // namespace
} // namespace gf
