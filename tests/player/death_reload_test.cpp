#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/pointer_trigger.hpp"
#include "game/camera/cameraControl.hpp"
#include "game/player/player.hpp"
#include "game/touch/mobileJoystickNew.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/shipped_scenes.hpp"

namespace {

bool targets(const std::vector<gf::BoundCall>& calls, const gf::SceneObject& o) {
  for (const gf::BoundCall& call : calls)
    if (call.object == &o) return true;
  return false;
}

class ShippedLevel : public gftest::Game, public ::testing::WithParamInterface<std::string> {
public:
  ShippedLevel() : Game(gf::Project::load(contentDir()), GetParam()) {}

  /// The on-screen buttons and hold-to-act triggers bound to the character.
  void findCharacterControls() {
    const gf::SceneObject& hero = object("Player1");
    engine.scenes().activeScene().forEachObject([&](gf::SceneObject& o) {
      if (auto* b = o.getComponent<gf::Button>(); b && targets(b->onClick, hero))
        buttons.push_back(b);
      if (auto* t = o.getComponent<gf::PointerTrigger>();
          t && (targets(t->pointerDown, hero) || targets(t->pointerUp, hero)))
        triggers.push_back(t);
    });
  }
  /// Every way a player reaches for the character: keys, the joystick, its buttons.
  void reachForTheCharacter() {
    for (const char* k : {"f", "space", "e", "left shift", "a"})
      key(k, true);
    frames(1);
    for (const char* k : {"f", "space", "e", "left shift", "a"})
      key(k, false);
    if (auto* stick = engine.findObjectOfType<mobileJoystickNew>()) {
      gf::PointerEvent drag;
      drag.position = {400, 400};
      stick->onDrag(drag);
      stick->onPointerUp(gf::PointerEvent{});
    }
    for (gf::Button* b : buttons)
      b->Press();
    for (gf::PointerTrigger* t : triggers) {
      t->onPointerDown(gf::PointerEvent{});
      t->onPointerUp(gf::PointerEvent{});
    }
    frames(1);
  }

  std::vector<gf::Button*> buttons;
  std::vector<gf::PointerTrigger*> triggers;
};

std::string errors(const gf::LogCapture& log) {
  std::string text;
  for (const gf::LogCapture::Line& line : log.lines())
    if (line.level == gf::LogLevel::Error) text += line.text + "\n";
  return text;
}

// From the death of the character to the restart of its level nothing fails: the camera holds
// where it was and every reader of the character (its buttons, the joystick, the dash icon, the
// creatures) treats it as gone. The sword key of a level without a sword does nothing.
TEST_P(ShippedLevel, DyingAndTheRestartLogNoError) {
  gf::LogCapture log;
  frames(10);
  findCharacterControls();
  reachForTheCharacter();

  get<player>("Player1").currentHealth = 0;
  frames(1);
  ASSERT_EQ(engine.find("Player1"), nullptr);
  const auto* camera = engine.findObjectOfType<cameraControl>();
  const gf::Vec3 view = camera ? camera->transform().position() : gf::Vec3{};

  reachForTheCharacter();
  frames(20);
  if (camera) {
    EXPECT_EQ(camera->transform().position(), view) << "the view holds";
  }
  EXPECT_EQ(engine.find("Player1"), nullptr) << "not restarted yet";

  frames(30);
  ASSERT_NE(engine.find("Player1"), nullptr) << "restarted";
  EXPECT_EQ(get<player>("Player1").currentHealth, 4.0f);
  EXPECT_EQ(errors(log), "");
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedLevel, ::testing::ValuesIn(gftest::shippedLevels()),
                         gftest::SceneCaseName());

} // namespace
