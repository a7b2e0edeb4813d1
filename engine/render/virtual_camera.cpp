/*
 * Chooses which virtual camera is live and moves cameras onto their follow targets. The choice is
 * made afresh on each call, so a changed priority counts at the next one.
 */
#include "engine/render/virtual_camera.hpp"

#include "engine/core/engine.hpp"

namespace gf {
namespace {

std::uint64_t nextEnabledOrder() {
  // The first number handed out is 1, so a camera that was not yet enabled, with 0, loses a tie.
  static std::uint64_t order = 0;
  return ++order;
}

} // namespace

void VirtualCamera::describe(Schema<VirtualCamera>& s) {
  s.field("priority", &VirtualCamera::priority);
  s.field("follow", &VirtualCamera::follow);
  s.field("followOffset", &VirtualCamera::followOffset);
  s.field("orthographicSize", &VirtualCamera::orthographicSize);
}

void VirtualCamera::onEnable() { m_enabledOrder = nextEnabledOrder(); }

void VirtualCamera::trackTarget() {
  const Transform* target = follow.get();
  if (!target) return;
  const Vec3 at = target->position() + followOffset;
  transform().setPosition({at.x, at.y, transform().position().z});
}

VirtualCamera* VirtualCamera::live(const Engine& engine) {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : engine.findObjectsOfType<VirtualCamera>()) {
    if (!v->enabled()) continue;
    // Priority decides first, and the enabling order only counts between equal priorities.
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->enabledOrder() > best->enabledOrder()))
      best = v;
  }
  return best;
}

GF_REGISTER_COMPONENT(VirtualCamera)

} // namespace gf
