/*
 * Opens a window for an engine and drives its frames in real time until something ends the run.
 * The display check and the presentation come first; then the window is created and lent to the
 * render module and the input as a plain pointer. The loop measures the real time between frames
 * and hands it to the engine. At the end the lent pointers are cleared before the window is
 * destroyed, and the preferences are saved.
 */
#include "app/window.hpp"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>

#include <SDL.h>

#include "engine/core/engine.hpp"
#include "engine/render/presentation.hpp"
#include "engine/render/sdl_window.hpp"

namespace gf {
namespace {

constexpr double kPacedFrame = 1.0 / 60.0;

bool set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

double seconds(Uint64 ticks) { return static_cast<double>(ticks) / SDL_GetPerformanceFrequency(); }

} // namespace

bool displayAvailable() { return set("DISPLAY") || set("WAYLAND_DISPLAY"); }

std::string noDisplayMessage() {
  return "gladefall: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
         "set).\n"
         "Playing needs a display. To run without one, go headless with a frame count or a "
         "scenario, for example:\n"
         "  gladefall --headless --frames 600 --screenshot 300:shot.png\n"
         "  gladefall --headless --script tests/scenarios/runner.json\n";
}

int runWindowed(Engine& engine, const WindowOptions& options) {
  if (!displayAvailable()) {
    std::cerr << noDisplayMessage();
    return 1;
  }
  RenderModule* render = engine.module<RenderModule>();
  if (!render) render = &installPresentation(engine);
  for (const auto& [frame, file] : options.screenshots)
    render->addScreenshot(frame, file);

  WindowSettings settings;
  settings.title = engine.project().name();
  settings.width = options.width;
  settings.height = options.height;
  settings.fullscreen = options.fullscreen;
  settings.logicalSize = render->screenSize();
  std::unique_ptr<SdlWindow> window;
  try {
    window = std::make_unique<SdlWindow>(settings);
  } catch (const std::runtime_error& e) {
    std::cerr << "gladefall: " << e.what() << '\n';
    return 1;
  }

  render->setWindow(window.get());
  engine.input().setRumbleMotors(window.get());
  // Starting one paced frame in the past gives the first frame a step of about 1/60 s instead of
  // nearly zero.
  double last = seconds(SDL_GetPerformanceCounter()) - kPacedFrame;
  for (long frame = 0; !engine.quitRequested() && !window->closeRequested() &&
                       (!options.frames || frame < *options.frames);
       ++frame) {
    const double now = seconds(SDL_GetPerformanceCounter());
    engine.runFrame(static_cast<float>(now - last));
    last = now;
    // Without vsync, sleep out the rest of a 60 Hz frame rather than spin.
    const double spent = seconds(SDL_GetPerformanceCounter()) - now;
    // The cast drops the fraction of a millisecond: 5 ms spent leaves 11.67 ms, so the delay asked
    // for is 11.
    if (!window->vsync() && spent < kPacedFrame)
      SDL_Delay(static_cast<Uint32>((kPacedFrame - spent) * 1000));
  }
  // Both were given the window's address, so they are cleared before reset() destroys it.
  render->setWindow(nullptr);
  engine.input().setRumbleMotors(nullptr);
  window.reset();
  // An orderly end commits the saved progress.
  engine.prefs().save();
  return 0;
}

} // namespace gf
