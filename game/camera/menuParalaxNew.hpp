#pragma once

#include "game/camera/MenuParallax.hpp"

/// The twin of `MenuParallax` used by some menus: the same fields and the same drift.
class menuParalaxNew : public MenuParallax {
public:
  static void describe(gf::Schema<menuParalaxNew>& s) { describeFields(s); }
};
