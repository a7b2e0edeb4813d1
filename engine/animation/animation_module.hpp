#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/animation/controller_asset.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/ref.hpp"

namespace gf {

class AnimationController;

/// Advances every enabled animation controller in frame step 6, in the order they were enabled,
/// and keeps the controller assets read from content/animation/ by name.
class AnimationModule : public EngineModule {
public:
  explicit AnimationModule(Engine& engine) : m_engine(engine) {}

  /// The engine's module, installed on first use when the application has not.
  static AnimationModule& of(Engine& engine);

  /// The asset `name` (content/animation/<name>.json), read once. Throws `LoadError`.
  ControllerHandle controller(const std::string& name);

  /// Called by controllers when they are enabled and disabled.
  void add(AnimationController& controller);
  void remove(AnimationController& controller);

  void animate(Engine& engine) override;

private:
  Engine& m_engine;
  std::map<std::string, ControllerHandle, std::less<>> m_assets;
  std::vector<Ref<AnimationController>> m_controllers;
};

/// Installs the animation module (once; later calls return the same module).
AnimationModule& installAnimationModule(Engine& engine);

} // namespace gf
