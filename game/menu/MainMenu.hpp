#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

/// The minimal menu: play loads the scene "Game", quit ends the application.
class MainMenu : public gf::Component {
public:
  static void describe(gf::Schema<MainMenu>& s);

  void Play();
  void Quit();
};
