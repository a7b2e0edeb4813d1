/*
 * Registers the box collider with its size and the shared collider fields, and gives its shape as
 * one polygon, with corners computed through `toFrame`.
 */
#include "engine/physics/box_collider.hpp"

#include "engine/physics/collider_schema.hpp"
#include "engine/physics/shape_geometry.hpp"

namespace gf {

GF_REGISTER_COMPONENT(BoxCollider)

void BoxCollider::describe(Schema<BoxCollider>& s) {
  s.field("size", &BoxCollider::size);
  describeColliderFields(s);
}

void BoxCollider::shapeParts(const Affine2& toFrame, ShapeParts& out) const {
  out.addPolygon(boxCorners(toFrame, offset, size));
}

} // namespace gf
