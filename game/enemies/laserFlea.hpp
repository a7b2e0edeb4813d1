#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

/// A shooter placeholder kept in scenes: no fields and no behaviour.
class laserFlea : public gf::Component {
public:
  static void describe(gf::Schema<laserFlea>& s);
};
