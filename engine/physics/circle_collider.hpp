#pragma once

#include "engine/physics/collider.hpp"

namespace gf {

template <class T> class Schema;

/// A circle of `radius` (local units) around `offset`. A scaled object scales the radius by the
/// larger of its x and y scales, so the shape stays a circle.
class CircleCollider : public Collider {
public:
  static void describe(Schema<CircleCollider>& s);

  float radius() const { return m_radius; }
  void setRadius(float radius);

  void shapeParts(const Affine2& toFrame, ShapeParts& out) const override;
  std::array<float, 3> shapeParams() const override { return {m_radius, 0, 0}; }

private:
  float m_radius = 0.5f;
};

} // namespace gf
