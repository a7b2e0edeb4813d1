#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

/// Loads a scene of the build list by name (after this frame) for a button: the extras' way to
/// the controllers' demonstration. An unknown name is logged and the current scene stays.
class sceneButton : public gf::Component {
public:
  static void describe(gf::Schema<sceneButton>& s);

  void LoadScene(const std::string& name);
};
