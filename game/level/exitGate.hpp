#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

/// A marker that level scenes carry on their exit; it has no fields and no behaviour.
class exitGate : public gf::Component {
public:
  static void describe(gf::Schema<exitGate>&) {}
};
