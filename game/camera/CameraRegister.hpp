#pragma once

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

/// Keeps its object's virtual camera registered with `CameraManager` while it is enabled.
class CameraRegister : public gf::Component {
public:
  static void describe(gf::Schema<CameraRegister>& s);

  void onEnable() override;
  void onDisable() override;
};
