/*
 * Builds a rectangle as one four-cornered polygon in the frame it is given; a size write only
 * notifies the base class, and the world reads the new corners later.
 */
#include "engine/physics/box_collider.hpp"

#include "engine/physics/collider_schema.hpp"
#include "engine/physics/shape_geometry.hpp"

namespace gf {

GF_REGISTER_COMPONENT(BoxCollider)

void BoxCollider::describe(Schema<BoxCollider>& s) {
  s.property("size", &BoxCollider::size, &BoxCollider::setSize);
  describeColliderFields(s);
}

void BoxCollider::setSize(Vec2 size) {
  m_size = size;
  shapeWritten();
}

void BoxCollider::shapeParts(const Affine2& toFrame, ShapeParts& out) const {
  out.addPolygon(boxCorners(toFrame, offset(), m_size));
}

} // namespace gf
