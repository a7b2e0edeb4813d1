#pragma once

#include "engine/physics/collider.hpp"

namespace gf {

template <class T> class Schema;

/// A rectangle `size` wide and high (local units) around `offset`.
class BoxCollider : public Collider {
public:
  static void describe(Schema<BoxCollider>& s);

  Vec2 size() const { return m_size; }
  void setSize(Vec2 size);

  void shapeParts(const Affine2& toFrame, ShapeParts& out) const override;
  std::array<float, 3> shapeParams() const override { return {m_size.x, m_size.y, 0}; }

private:
  Vec2 m_size{1, 1};
};

} // namespace gf
