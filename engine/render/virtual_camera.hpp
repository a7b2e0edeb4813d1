#pragma once

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"

namespace gf {

/// A place the main camera can be put. Among the active, enabled virtual cameras the one with
/// the highest `priority` drives the camera of the `CameraRig` (on a tie, the one enabled last).
class VirtualCamera : public Component {
public:
  /// Higher wins; may be changed at any time (room switches do).
  int priority = 10;
  /// When set, this object is moved each frame to the target's x and y plus `followOffset`
  /// (its own z stays).
  Ref<Transform> follow;
  Vec3 followOffset;
  /// The camera's half height while this camera is live; 0 keeps the camera's own.
  float orthographicSize = 0;

  static void describe(Schema<VirtualCamera>& s);
  void onEnable() override;

  /// Moves this object onto its follow target (the rig calls it before reading the placement).
  void trackTarget();
  /// Order of the last enabling, for breaking priority ties.
  std::uint64_t enabledOrder() const { return m_enabledOrder; }

  /// The live virtual camera of `engine`, or nullptr.
  static VirtualCamera* live(const Engine& engine);

private:
  std::uint64_t m_enabledOrder = 0;
};

} // namespace gf
