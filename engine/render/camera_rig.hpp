#pragma once

#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"

namespace gf {

class VirtualCamera;

/// Sits beside a `Camera` and puts it where the live `VirtualCamera` is, in step 7 of the frame
/// (after every per-frame hook). With no live virtual camera it leaves the camera alone.
class CameraRig : public Component {
public:
  /// Seconds of a smooth blend when the live virtual camera changes (real time); 0 cuts.
  float blendTime = 0;

  static void describe(Schema<CameraRig>& s);

  /// Places the camera for this frame; `realDt` is the unscaled frame time in seconds.
  void place(float realDt);
  /// The virtual camera that drove the last placement, or nullptr.
  VirtualCamera* liveCamera() const { return m_live.get(); }
  bool blending() const { return m_blendLeft > 0; }

private:
  struct Pose {
    Vec2 position;
    float size = 0;
  };
  Pose current() const;

  Ref<VirtualCamera> m_live;
  Pose m_from;
  float m_blendLeft = 0;
};

} // namespace gf
