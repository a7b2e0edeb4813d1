#include "game/camera/CameraManager.hpp"

#include <algorithm>

#include "engine/render/virtual_camera.hpp"

namespace {
constexpr int kShownPriority = 10;
constexpr int kHiddenPriority = 0;
} // namespace

gf::Ref<gf::VirtualCamera> CameraManager::ActiveCamera;

// Zones and buttons switch rooms through an object holding a manager; the call reaches the
// shared state whatever instance it targets.
void CameraManager::describe(gf::Schema<CameraManager>& s) {
  s.method("SwitchCamera", &CameraManager::SwitchCamera);
}

std::vector<gf::Ref<gf::VirtualCamera>>& CameraManager::cameras() {
  // Built on the first call, so the list exists whenever a camera first registers.
  static std::vector<gf::Ref<gf::VirtualCamera>> list;
  return list;
}

bool CameraManager::IsActiveCamera(gf::VirtualCamera& camera) { return ActiveCamera == &camera; }

void CameraManager::SwitchCamera(gf::VirtualCamera& newCamera) {
  newCamera.priority = kShownPriority;
  ActiveCamera = newCamera;
  // A camera destroyed without being disabled would linger as a dead entry: skip it.
  for (const gf::Ref<gf::VirtualCamera>& entry : cameras()) {
    gf::VirtualCamera* camera = entry.get();
    if (camera && camera != &newCamera) camera->priority = kHiddenPriority;
  }
}

void CameraManager::Register(gf::VirtualCamera& camera) { cameras().emplace_back(camera); }

void CameraManager::Unregister(gf::VirtualCamera& camera) {
  auto& list = cameras();
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const gf::Ref<gf::VirtualCamera>& e) { return e == &camera; });
  // Erasing one entry keeps the order of the rest; a camera registered twice stays listed once.
  if (it != list.end()) list.erase(it);
}

GF_REGISTER_COMPONENT(CameraManager)
