#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

/// Present in the scenes with no behaviour of its own; kept so they load.
class lightColorCtrl : public gf::Component {
public:
  static void describe(gf::Schema<lightColorCtrl>& s);
};
