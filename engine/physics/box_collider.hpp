#pragma once

#include "engine/physics/collider.hpp"

namespace gf {

template <class T> class Schema;

/// A rectangle `size` wide and high (local units) around `offset`.
class BoxCollider : public Collider {
public:
  Vec2 size{1, 1};

  static void describe(Schema<BoxCollider>& s);

  void shapeParts(const Affine2& toFrame, ShapeParts& out) const override;
  std::array<float, 3> shapeParams() const override { return {size.x, size.y, 0}; }
};

} // namespace gf
