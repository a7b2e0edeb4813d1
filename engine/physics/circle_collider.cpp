/*
 * Gives a collider one circle; a radius write is stored and reported, and the world rebuilds from
 * it later.
 */
#include "engine/physics/circle_collider.hpp"

#include <algorithm>

#include "engine/physics/collider_schema.hpp"
#include "engine/physics/shape_geometry.hpp"

namespace gf {

GF_REGISTER_COMPONENT(CircleCollider)

void CircleCollider::describe(Schema<CircleCollider>& s) {
  s.property("radius", &CircleCollider::radius, &CircleCollider::setRadius);
  describeColliderFields(s);
}

void CircleCollider::setRadius(float radius) {
  m_radius = radius;
  shapeWritten();
}

void CircleCollider::shapeParts(const Affine2& toFrame, ShapeParts& out) const {
  // Axis lengths 2 and 3 with radius 0.5 give a circle of radius 1.5.
  const float scale = std::max(toFrame.xAxis().length(), toFrame.yAxis().length());
  out.addCircle(toFrame.apply(offset()), m_radius * scale);
}

} // namespace gf
