/*
 * Pairs one registration with one removal as the component is enabled and disabled. An object
 * without a virtual camera is passed over both times.
 */
#include "game/camera/CameraRegister.hpp"

#include "engine/render/virtual_camera.hpp"
#include "game/camera/CameraManager.hpp"

void CameraRegister::describe(gf::Schema<CameraRegister>&) {}

void CameraRegister::onEnable() {
  if (auto* camera = getComponent<gf::VirtualCamera>()) CameraManager::Register(*camera);
}

void CameraRegister::onDisable() {
  if (auto* camera = getComponent<gf::VirtualCamera>()) CameraManager::Unregister(*camera);
}

GF_REGISTER_COMPONENT(CameraRegister)
