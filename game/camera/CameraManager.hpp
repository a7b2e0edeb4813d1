#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"

namespace gf {
class VirtualCamera;
}

/// The registry of a level's room cameras and the switch between them. Its state is static: it
/// needs no instance and outlives scene loads (cameras leave it when they are disabled, which
/// an unloading scene does to all of its objects).
class CameraManager : public gf::Component {
public:
  /// The camera last passed to `SwitchCamera`; none at first.
  static gf::Ref<gf::VirtualCamera> ActiveCamera;

  static void describe(gf::Schema<CameraManager>& s);

  /// True when `camera` is `ActiveCamera`.
  static bool IsActiveCamera(gf::VirtualCamera& camera);
  /// Raises `newCamera` to priority 10, makes it `ActiveCamera`, then lowers every other
  /// registered camera to 0 in registration order. `newCamera` need not be registered.
  static void SwitchCamera(gf::VirtualCamera& newCamera);
  /// Appends `camera`; a camera may be registered more than once.
  static void Register(gf::VirtualCamera& camera);
  /// Removes the first registration of `camera`, if any.
  static void Unregister(gf::VirtualCamera& camera);

private:
  /// The registered cameras in registration order, created empty on first use.
  static std::vector<gf::Ref<gf::VirtualCamera>>& cameras();
};
