#pragma once

#include <filesystem>
#include <string>

#include "engine/animation/animation_controller.hpp"
#include "engine/physics/physics.hpp"
#include "game/kit/health/Health.hpp"
#include "tests/support/game_fixture.hpp"

namespace kittest {

/// The engine with every module, playing the scene file `file` (by default
/// tests/fixtures/kit/<name>.json). Kit scenes put the kit player on layer 10 and the enemies
/// and traps on layer 11, the two layers that an invulnerability stops from colliding.
class KitLevel : public gftest::Game {
public:
  explicit KitLevel(const std::string& name, std::filesystem::path file = {})
      : gftest::Game(project(name, file), "kit " + name) {}

  static gf::Project project(const std::string& name, const std::filesystem::path& file) {
    gf::Project p = gf::Project::load(contentDir());
    p.addScene("kit " + name, file.empty() ? std::filesystem::path(GLADEFALL_SOURCE_DIR) / "tests" /
                                                 "fixtures" / "kit" / (name + ".json")
                                           : file);
    return p;
  }

  Health& health(const std::string& path) { return get<Health>(path); }
  gf::AnimationController& anim(const std::string& path) {
    return get<gf::AnimationController>(path);
  }
  float x(const std::string& path) { return object(path).transform().position().x; }

  bool layersCollide() {
    return gf::Physics::layersCollide(engine, Health::kInvulnerableLayerA,
                                      Health::kInvulnerableLayerB);
  }
};

} // namespace kittest
