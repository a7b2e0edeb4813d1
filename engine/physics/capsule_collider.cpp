/*
 * Registers the capsule collider with its fields and the names of its directions, and gives its
 * shape as a segment computed through `toFrame`.
 */
#include "engine/physics/capsule_collider.hpp"

#include "engine/physics/collider_schema.hpp"
#include "engine/physics/shape_geometry.hpp"

namespace gf {

GF_REGISTER_COMPONENT(CapsuleCollider)

std::span<const std::pair<CapsuleDirection, const char*>> enumNames(CapsuleDirection) {
  static constexpr std::pair<CapsuleDirection, const char*> kNames[] = {
      {CapsuleDirection::Vertical, "Vertical"}, {CapsuleDirection::Horizontal, "Horizontal"}};
  // The array is static, so the returned span stays valid after the call.
  return kNames;
}

void CapsuleCollider::describe(Schema<CapsuleCollider>& s) {
  s.field("size", &CapsuleCollider::size);
  s.field("direction", &CapsuleCollider::direction);
  describeColliderFields(s);
}

void CapsuleCollider::shapeParts(const Affine2& toFrame, ShapeParts& out) const {
  addCapsule(out, capsuleSegment(toFrame, offset, size, direction));
}

} // namespace gf
