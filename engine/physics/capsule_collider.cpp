/*
 * Turns a size, a direction and the shared offset into capsule pieces in the frame it is given.
 * Both setters only store and notify, so several writes before a step cost one rebuild.
 */
#include "engine/physics/capsule_collider.hpp"

#include "engine/physics/collider_schema.hpp"
#include "engine/physics/shape_geometry.hpp"

namespace gf {

GF_REGISTER_COMPONENT(CapsuleCollider)

std::span<const std::pair<CapsuleDirection, const char*>> enumNames(CapsuleDirection) {
  // The array has to be static, because the returned span points into it after the call ends.
  static constexpr std::pair<CapsuleDirection, const char*> kNames[] = {
      {CapsuleDirection::Vertical, "Vertical"}, {CapsuleDirection::Horizontal, "Horizontal"}};
  return kNames;
}

void CapsuleCollider::describe(Schema<CapsuleCollider>& s) {
  s.property("size", &CapsuleCollider::size, &CapsuleCollider::setSize);
  s.property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
  describeColliderFields(s);
}

void CapsuleCollider::setSize(Vec2 size) {
  m_size = size;
  shapeWritten();
}

void CapsuleCollider::setDirection(CapsuleDirection direction) {
  m_direction = direction;
  shapeWritten();
}

void CapsuleCollider::shapeParts(const Affine2& toFrame, ShapeParts& out) const {
  addCapsule(out, capsuleSegment(toFrame, offset(), m_size, m_direction));
}

} // namespace gf
