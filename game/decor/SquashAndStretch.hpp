#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class RigidBody;
}

/// Stretches a moving body's sprite along its velocity and thins it across by the same factor
/// (keeping its area). The deformation sits on a carrier object "_squash_<name>" that follows
/// the body; at rest the sprite shows its starting scale, keeping the last direction of travel.
class SquashAndStretch : public gf::Component {
public:
  /// The visual child that is deformed.
  gf::Ref<gf::Transform> Sprite;
  /// Stretch per unit of speed.
  float Stretch = 0.1f;

  static void describe(gf::Schema<SquashAndStretch>& s);

  /// Fetches the body and the sprite's scale; creates the carrier unless one is set.
  void onStart() override;
  /// Resets the sprite under its object, places and turns the carrier, moves the sprite under
  /// it and scales it by (1 + |v| × `Stretch`, 1 / (1 + |v| × `Stretch`), 1).
  void onUpdate() override;

private:
  gf::Ref<gf::Transform> squashParent;
  gf::Ref<gf::RigidBody> _rigidbody;
  gf::Vec3 _originalScale;
};
