#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/bounds.hpp"

namespace gf {

class PhysicsWorld;
class RigidBody;
struct Affine2;
struct ShapeParts;

/// Base of the collider components (`BoxCollider`, `CircleCollider`, `CapsuleCollider`).
///
/// A collider gives its object a shape in the scene's physics world while it is enabled and
/// its object active. The shape belongs to the nearest `RigidBody` on the object or above it,
/// or to the scene's static body when there is none. It follows the object's world placement
/// (position, turn about z, scale, and the mirror of a half turn about y, which mirrors the
/// offset too) and takes the object's layer.
///
/// The shape's fields may be changed at any time; the shape is rebuilt before the next physics
/// step.
class Collider : public Component {
public:
  Collider();

  /// Centre of the shape in the object's local space, in local units.
  Vec2 offset() const { return m_offset; }
  void setOffset(Vec2 offset);
  /// A trigger reports overlaps (`onTriggerBegin/Stay/End`) and pushes nothing.
  bool isTrigger() const { return m_isTrigger; }
  void setTrigger(bool trigger);

  /// Registers the shape with the scene's physics world (and removes it).
  void onEnable() override;
  void onDisable() override;

  /// The world-space box around the shape, from the object's current transform.
  Bounds bounds() const;
  /// The body the shape belongs to, or nullptr for the scene's static body.
  RigidBody* attachedRigidbody() const;
  /// Rank of creation among all colliders of the process: ties in query results follow it.
  std::uint64_t creationIndex() const { return m_creationIndex; }

  /// The shape's convex pieces, from the object's local space mapped by `toFrame`.
  virtual void shapeParts(const Affine2& toFrame, ShapeParts& out) const = 0;
  /// The numbers that define the shape besides `offset` and `isTrigger`; a change rebuilds it.
  virtual std::array<float, 3> shapeParams() const = 0;

protected:
  // Writes go through the setters, so that the world looks at the shape only after one.
  void shapeWritten();

private:
  friend class PhysicsWorld;

  Vec2 m_offset;
  bool m_isTrigger = false;
  PhysicsWorld* m_world = nullptr;
  int m_slot = -1;
  std::uint64_t m_creationIndex;
};

} // namespace gf
