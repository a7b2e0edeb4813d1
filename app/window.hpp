#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gf {

class Engine;

/// How the window opens.
struct WindowOptions {
  /// The window's size in screen coordinates (`--size WxH`).
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  /// Frames to render offscreen to PNG files (`--screenshot FRAME:FILE`), frame 0 first.
  std::vector<std::pair<long, std::string>> screenshots;
  /// Ends the run after this many frames (`--frames N`); none plays on until the game quits.
  std::optional<long> frames;
};

/// True when a display is there to open a window on: DISPLAY or WAYLAND_DISPLAY is set.
bool displayAvailable();

/// What to tell someone who asked for a window without a display: that one is needed, and how
/// to run without it.
std::string noDisplayMessage();

/// Plays `engine` (its scene already loaded) in a window in real time until the game quits, the
/// window is closed or `frames` frames have run, then commits the saved progress. Installs the
/// presentation when it is not installed yet; the window's events are read in step 1 of each frame.
/// Frame times are real (clamped by the engine to 1/3 s); frames are paced by vsync, or to 60 per
/// second without it. Returns 0 after an orderly end, 1 when no window could be opened (with the
/// reason on standard error).
int runWindowed(Engine& engine, const WindowOptions& options);

} // namespace gf
