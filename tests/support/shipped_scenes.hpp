#pragma once

#include <string>
#include <vector>

#include "engine/core/project.hpp"
#include "tests/support/game_fixture.hpp"

namespace gftest {

/// The "level N" scenes of the shipped build list, in build order.
inline std::vector<std::string> shippedLevels() {
  const gf::Project project = gf::Project::load(Game::contentDir());
  std::vector<std::string> names;
  for (const auto& entry : project.scenes())
    if (entry.name.rfind("level ", 0) == 0) names.push_back(entry.name);
  return names;
}

/// Names a case of a table of scene names by its scene ("level 1" -> "level_1").
struct SceneCaseName {
  template <class Info> std::string operator()(const Info& info) const {
    std::string name = info.param;
    for (char& c : name)
      if (c == ' ') c = '_';
    return name;
  }
};

} // namespace gftest
