#include "engine/render/camera_rig.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/virtual_camera.hpp"

namespace gf {

void CameraRig::describe(Schema<CameraRig>& s) { s.field("blendTime", &CameraRig::blendTime); }

CameraRig::Pose CameraRig::current() const {
  const Camera* camera = getComponent<Camera>();
  return {transform().position().xy(), camera ? camera->orthographicSize : 0.0f};
}

void CameraRig::place(float realDt) {
  Camera* camera = getComponent<Camera>();
  VirtualCamera* live = VirtualCamera::live(engine());
  if (!camera || !live) return;

  // 1. A new live camera starts a blend from where the view is now.
  if (m_live.get() != live) {
    if (m_live.get() && blendTime > 0) {
      m_from = current();
      m_blendLeft = blendTime;
    }
    m_live = Ref<VirtualCamera>(live);
  }

  // 2. Where the live camera wants the view.
  live->trackTarget();
  Pose target{live->transform().position().xy(),
              live->orthographicSize > 0 ? live->orthographicSize : camera->orthographicSize};

  // 3. Ease from the old pose (smoothstep), then follow rigidly.
  if (m_blendLeft > 0) {
    m_blendLeft -= realDt;
    if (m_blendLeft < 1e-6f) m_blendLeft = 0; // frame times summed in float fall a hair short
    const float t = 1 - m_blendLeft / blendTime;
    const float k = t * t * (3 - 2 * t);
    target.position = m_from.position + (target.position - m_from.position) * k;
    target.size = m_from.size + (target.size - m_from.size) * k;
  }
  transform().setPosition({target.position.x, target.position.y, transform().position().z});
  camera->orthographicSize = target.size;
}

GF_REGISTER_COMPONENT(CameraRig)

} // namespace gf
