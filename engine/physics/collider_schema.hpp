#pragma once

#include "engine/core/registry.hpp"
#include "engine/physics/collider.hpp"

namespace gf {

/// Registers the fields every collider shares, after the shape's own.
template <class T> void describeColliderFields(Schema<T>& s) {
  s.field("offset", &Collider::offset);
  s.field("isTrigger", &Collider::isTrigger);
}

} // namespace gf
