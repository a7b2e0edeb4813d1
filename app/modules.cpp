/*
 * Installs the engine's modules in a fixed order, physics first and audio last, by passing the
 * same engine to one install function after another.
 */
#include "app/application.hpp"
#include "engine/animation/animation_module.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/action_module.hpp"
#include "engine/physics/physics_module.hpp"
#include "engine/render/presentation.hpp"

namespace gf {

void installModules(Engine& engine) {
  installPhysicsModule(engine);
  installPresentation(engine);
  installActionModule(engine);
  installAnimationModule(engine);
  installAudioModule(engine);
}

} // namespace gf
