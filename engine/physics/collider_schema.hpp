#pragma once

#include "engine/core/registry.hpp"
#include "engine/physics/collider.hpp"

namespace gf {

/// Registers the fields every collider shares, after the shape's own.
template <class T> void describeColliderFields(Schema<T>& s) {
  s.property("offset", &Collider::offset, &Collider::setOffset);
  s.property("isTrigger", &Collider::isTrigger, &Collider::setTrigger);
}

} // namespace gf
