#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"

namespace gftest {

/// The engine with every module installed, playing one scene of `project` loaded at once, with
/// the steps tests take: finding objects, running fixed frames, feeding input.
class Game : public ::testing::Test {
public:
  static constexpr float kStep = 0.02f; // one physics step per frame

  Game(gf::Project project, const std::string& scene) : engine(std::move(project), options()) {
    gf::installModules(engine);
    EXPECT_TRUE(engine.scenes().loadNow(scene));
  }

  static std::filesystem::path contentDir() {
    return std::filesystem::path(GLADEFALL_SOURCE_DIR) / "content";
  }
  static gf::EngineOptions options() {
    gf::EngineOptions o;
    o.contentDir = contentDir();
    return o;
  }

  gf::SceneObject& object(const std::string& path) {
    gf::SceneObject* o = engine.findPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  /// The first `T` on the object at `path`.
  /// The objects named `name` that are not being destroyed, in hierarchy order (template copies
  /// keep the template's name).
  std::vector<gf::SceneObject*> named(const std::string& name) {
    std::vector<gf::SceneObject*> out;
    engine.activeScene().forEachObject([&](gf::SceneObject& o) {
      if (o.name() == name && !o.destroying()) out.push_back(&o);
    });
    return out;
  }
  template <class T> T& get(const std::string& path) {
    T* c = object(path).getComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }

  /// Runs `n` frames of `dt` seconds.
  void frames(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i)
      engine.runFrame(dt);
  }
  /// Puts the object at `path` (through its body, if it has one) at `position`, at rest.
  void place(const std::string& path, gf::Vec2 position) {
    gf::SceneObject& o = object(path);
    if (auto* body = o.getComponent<gf::RigidBody>()) {
      body->setPosition(position);
      body->setVelocity({0, 0});
    } else {
      o.transform().setPosition({position.x, position.y, o.transform().position().z});
    }
  }

  // Input for the next frame.
  void key(const std::string& name, bool down) {
    gf::InputEvent e;
    e.kind = gf::InputEvent::Kind::Key;
    e.key = name;
    e.down = down;
    engine.input().push(e);
  }
  /// The mouse moves to `at`, in screen pixels from the bottom left.
  void mouseMove(gf::Vec2 at) {
    gf::InputEvent e;
    e.kind = gf::InputEvent::Kind::MouseMove;
    e.position = at;
    engine.input().push(e);
  }
  /// Button 0 left, 1 right, 2 middle.
  void mouseButton(bool down, int button = 0) {
    gf::InputEvent e;
    e.kind = gf::InputEvent::Kind::MouseButton;
    e.button = button;
    e.down = down;
    engine.input().push(e);
  }
  /// One finger step: phase "down", "move", "up" or "cancel".
  void touch(int finger, const std::string& phase, gf::Vec2 at = {}) {
    gf::InputEvent e;
    e.kind = gf::InputEvent::Kind::Touch;
    e.button = finger;
    e.down = phase == "down" || phase == "move";
    e.moved = phase == "move";
    e.canceled = phase == "cancel";
    e.position = at;
    engine.input().push(e);
  }

  gf::Engine engine;
};

} // namespace gftest
