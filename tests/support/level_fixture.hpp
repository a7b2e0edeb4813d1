#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/physics.hpp"
#include "game/player/player.hpp"

namespace gftest {

/// The engine, all modules installed, playing the fixture scene tests/fixtures/<folder>/<name>.json
/// with the character "Player1". The scene is in the build list (after the content's own
/// scenes) under the name "<folder> <name>", so it can reload itself.
class Level : public ::testing::Test {
public:
  static constexpr float kStep = 0.02f; // one physics step per frame

  Level(const std::string& folder, const std::string& fixture)
      : Level(folder, fixture, std::vector<std::string>{}) {}
  /// As above, with the fixtures `following` of the same folder next in the build list, in
  /// order (a level's next levels).
  Level(const std::string& folder, const std::string& fixture,
        const std::vector<std::string>& following)
      : engine(project(folder, fixture, following), options()) {
    gf::installModules(engine);
    EXPECT_TRUE(engine.scenes().loadNow(sceneName(folder, fixture)));
  }

  static std::string sceneName(const std::string& folder, const std::string& fixture) {
    return folder + " " + fixture;
  }

  static gf::Project project(const std::string& folder, const std::string& fixture,
                             const std::vector<std::string>& following = {}) {
    gf::Project p = gf::Project::load(contentDir());
    p.addScene(sceneName(folder, fixture), fixturePath(folder, fixture));
    for (const std::string& next : following)
      p.addScene(sceneName(folder, next), fixturePath(folder, next));
    return p;
  }
  static std::filesystem::path fixturePath(const std::string& folder, const std::string& fixture) {
    return std::filesystem::path(GLADEFALL_SOURCE_DIR) / "tests" / "fixtures" / folder /
           (fixture + ".json");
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
  player& hero() { return *object("Player1").getComponent<player>(); }
  gf::RigidBody& body() { return *object("Player1").getComponent<gf::RigidBody>(); }
  gf::AudioSource& sound(const std::string& path) {
    return *object(path).getComponent<gf::AudioSource>();
  }

  /// Runs `n` frames of `dt` seconds.
  void frames(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i)
      engine.runFrame(dt);
  }
  /// Puts the character at `position` (world), at rest.
  void place(gf::Vec2 position) {
    body().setPosition(position);
    body().setVelocity({0, 0});
  }
  void key(const std::string& name, bool down) {
    gf::InputEvent e;
    e.kind = gf::InputEvent::Kind::Key;
    e.key = name;
    e.down = down;
    engine.input().push(e);
  }

  gf::Engine engine;
};

} // namespace gftest
