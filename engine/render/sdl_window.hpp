#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/input/rumble.hpp"
#include "engine/render/offscreen.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace gf {

class Input;
class Painter;

struct WindowSettings {
  std::string title = "Gladefall";
  /// The window's size in screen coordinates.
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  /// The logical view drawn into the window, letterboxed to keep its proportions.
  Vec2 logicalSize{1280, 720};
};

/// The game's window: a resizable, high-DPI aware SDL window with a vsynced renderer drawing
/// the logical view letterboxed. It turns SDL events into input events (keys, mouse, fingers,
/// game controllers plugged in and out) in logical screen space, origin bottom-left, and
/// shakes the controllers' motors.
class SdlWindow : public RumbleMotors {
public:
  /// Opens the window. Throws `std::runtime_error` with SDL's reason when it cannot.
  explicit SdlWindow(const WindowSettings& settings);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Moves the pending SDL events into `input`; F11 toggles full screen, closing the window
  /// sets `closeRequested`.
  void pollEvents(Input& input);
  bool closeRequested() const { return m_closeRequested; }
  void toggleFullscreen();
  void setFullscreen(bool on);
  bool fullscreen() const;
  /// True when presenting waits for the display's refresh.
  bool vsync() const { return m_vsync; }

  Painter& painter() { return *m_painter; }
  /// Runs `draw` on the painter into a picture of the logical view, which then goes into the
  /// window as any frame does: a screenshot of what the window shows, drawn once. Nothing when
  /// the renderer cannot draw into a texture; `draw` has then drawn into the window.
  std::optional<Picture> drawCaptured(const std::function<void(Painter&)>& draw);
  /// Shows what was drawn since the last call.
  void present();
  /// Rumbles the open controller `call.pad` (a joystick instance id); unknown pads are ignored.
  void rumble(const RumbleCall& call) override;

private:
  void translate(const SDL_Event& e, Input& input);
  void openController(int deviceIndex, Input& input);

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  std::unique_ptr<Painter> m_painter;
  Vec2 m_logicalSize;
  bool m_vsync = false;
  bool m_closeRequested = false;
  std::map<int, SDL_GameController*> m_controllers; // by joystick instance id
  std::map<long long, int> m_fingers;               // SDL finger id -> our finger id
};

} // namespace gf
