#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "game/player/player.hpp"
#include "tests/support/game_fixture.hpp"

namespace gftest {

/// The engine, all modules installed, playing the fixture scene tests/fixtures/<folder>/<name>.json
/// with the character "Player1". The scene is in the build list (after the content's own
/// scenes) under the name "<folder> <name>", so it can reload itself.
class Level : public Game {
public:
  Level(const std::string& folder, const std::string& fixture)
      : Level(folder, fixture, std::vector<std::string>{}) {}
  /// As above, with the fixtures `following` of the same folder next in the build list, in
  /// order (a level's next levels).
  Level(const std::string& folder, const std::string& fixture,
        const std::vector<std::string>& following)
      : Game(project(folder, fixture, following), sceneName(folder, fixture)) {}
  /// As above, with a build list made by the test (`project(folder, fixture)` and more).
  Level(gf::Project project, const std::string& folder, const std::string& fixture)
      : Game(std::move(project), sceneName(folder, fixture)) {}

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

  /// Found by name, so also while it rides a platform as its child.
  gf::SceneObject& character() {
    gf::SceneObject* o = engine.find("Player1");
    if (!o) throw std::runtime_error("no Player1");
    return *o;
  }
  player& hero() { return *character().getComponent<player>(); }
  gf::RigidBody& body() { return *character().getComponent<gf::RigidBody>(); }
  gf::AudioSource& sound(const std::string& path) {
    return *object(path).getComponent<gf::AudioSource>();
  }
  using Game::place;
  /// Puts the character at `position` (world), at rest.
  void place(gf::Vec2 position) {
    body().setPosition(position);
    body().setVelocity({0, 0});
  }
};

} // namespace gftest
