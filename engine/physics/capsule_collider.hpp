#pragma once

#include "engine/physics/collider.hpp"
#include "engine/physics/query.hpp"

namespace gf {

template <class T> class Schema;

/// A capsule that fits in a `size` box (local units) around `offset`: a straight part along
/// `direction` with round ends whose radius is half the shorter side. When the side along
/// `direction` is the shorter one, the capsule is a circle.
class CapsuleCollider : public Collider {
public:
  Vec2 size{0.5f, 1};
  CapsuleDirection direction = CapsuleDirection::Vertical;

  static void describe(Schema<CapsuleCollider>& s);

  void shapeParts(const Affine2& toFrame, ShapeParts& out) const override;
  std::array<float, 3> shapeParams() const override {
    return {size.x, size.y, static_cast<float>(direction)};
  }
};

} // namespace gf
