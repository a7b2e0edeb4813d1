#pragma once

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class BoxCollider;
}

/// Moves a box-shaped character by a requested displacement without the physics engine's
/// collision response: fans of rays from the box's edges shorten the displacement so that the
/// box stops at what they hit, walk it up slopes of up to 80 degrees, and report the sides it
/// touched in `collisions`. Needs a `BoxCollider` on its object; its own layer should be
/// outside `collisionMask`, or the rays find the box itself.
class Controller2D : public gf::Component {
public:
  /// The corners of the collider's world bounds shrunk by `skinWidth` on every side.
  struct RaycastOrigins {
    gf::Vec2 topLeft, topRight;
    gf::Vec2 bottomLeft, bottomRight;
  };

  /// What the last `Move` touched.
  struct CollisionInfo {
    bool above = false, below = false;
    bool left = false, right = false;
    bool climbingSlope = false;
    /// Degrees of the slope climbed in the last move (0 if none).
    float slopeAngle = 0;
    /// `slopeAngle` of the move before.
    float slopeAngleOld = 0;

    /// Clears the sides and the climb, and moves `slopeAngle` to `slopeAngleOld`.
    void Reset();
  };

  /// What the rays collide with.
  gf::LayerMask collisionMask;
  /// Inset of the ray origins inside the box on every side, also added to every ray, units.
  static constexpr float skinWidth = 0.015f;
  /// Rays on the left or right side, bottom to top; raised to at least 2 on the first frame.
  int horizontalRayCount = 4;
  /// Rays on the top or bottom side, left to right; raised to at least 2 on the first frame.
  int verticalRayCount = 4;
  CollisionInfo collisions;

  static void describe(gf::Schema<Controller2D>& s);

  /// Looks up the box collider and works out the ray spacing from its size now; later size
  /// changes move the ray origins but keep the spacing.
  void onStart() override;

  /// Translates the object (in its own space) by `velocity`, this frame's displacement in units,
  /// after the rays have shortened it or turned it along a slope; fills `collisions`. Call it
  /// from a frame or physics-step hook, after this component's first frame.
  void Move(gf::Vec3 velocity);

private:
  void HorizontalCollisions(gf::Vec3& velocity);
  void VerticalCollisions(gf::Vec3& velocity);
  void ClimbSlope(gf::Vec3& velocity, float slopeAngle);
  void UpdateRaycastOrigins();
  void CalculateRaySpacing();

  /// Steepest climbable slope, degrees.
  float maxClimbAngle = 80;
  /// Vertical distance between the side rays, units.
  float horizontalRaySpacing = 0;
  /// Horizontal distance between the top or bottom rays, units.
  float verticalRaySpacing = 0;
  gf::Ref<gf::BoxCollider> collider;
  RaycastOrigins raycastOrigins;
};

namespace gf {

/// `collisions` in probes and dumps: {"above": bool, ..., "slopeAngleOld": degrees}.
template <> struct FieldTraits<Controller2D::CollisionInfo> {
  static constexpr const char* kind = "collisions";
  /// An object with any of the fields' names; the ones not named keep their values.
  static void read(const json& j, Controller2D::CollisionInfo& v, LoadContext& ctx);
  static json write(const Controller2D::CollisionInfo& v, DumpContext&);
};

} // namespace gf
