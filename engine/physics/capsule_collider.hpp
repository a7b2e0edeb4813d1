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
  static void describe(Schema<CapsuleCollider>& s);

  Vec2 size() const { return m_size; }
  void setSize(Vec2 size);
  CapsuleDirection direction() const { return m_direction; }
  void setDirection(CapsuleDirection direction);

  void shapeParts(const Affine2& toFrame, ShapeParts& out) const override;
  std::array<float, 3> shapeParams() const override {
    return {m_size.x, m_size.y, static_cast<float>(m_direction)};
  }

private:
  Vec2 m_size{0.5f, 1};
  CapsuleDirection m_direction = CapsuleDirection::Vertical;
};

} // namespace gf
