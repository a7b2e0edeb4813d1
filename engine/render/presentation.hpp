#pragma once

#include "engine/render/render_module.hpp"

namespace gf {

class UiModule;

/// Adds the presentation to `engine`: the UI module (pointer events, step 2) and the render
/// module (fades, trails, particles, cameras, shake, drawing and screenshots, steps 6 to 8).
/// Install it in every run, headless ones too: fades, trails, particles, camera rigs and
/// pointer events all need it. Returns the render module.
RenderModule& installPresentation(Engine& engine, const PresentationOptions& options = {});

} // namespace gf
