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
struct SDL_Texture;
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
  /// When set, the logical view takes the window's new size whenever it changes (a phone
  /// turned, a page resized), so the layout follows instead of being letterboxed.
  bool viewFollowsSize = false;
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
  /// Gives the window a new size in screen coordinates (the page's canvas took a new size);
  /// the change arrives as a window event in the next `pollEvents`.
  void resize(int width, int height);
  void setFullscreen(bool on);
  bool fullscreen() const;
  /// True when presenting waits for the display's refresh.
  bool vsync() const { return m_vsync; }

  /// The logical view in pixels; it changes with the window's size when the view follows it.
  Vec2 logicalSize() const { return m_logicalSize; }
  /// The smallest logical view a window is given.
  static constexpr Vec2 kMinLogicalSize{160, 90};
  /// The name of the renderer drawn through ("opengl", "software", ...).
  std::string rendererName() const;
  /// Draws one frame with `draw` and shows it. With `capture` it also gives the picture of the
  /// logical view that was shown (a screenshot drawn once), or nothing when the renderer cannot
  /// read it back.
  std::optional<Picture> show(const std::function<void(Painter&)>& draw, bool capture = false);
  /// Rumbles the open controller `call.pad` (a joystick instance id); unknown pads are ignored.
  void rumble(const RumbleCall& call) override;

private:
  void translate(const SDL_Event& e, Input& input);
  void openController(int deviceIndex, Input& input);
  void setLogicalSize(int width, int height);

  /// The logical view as a texture to draw into: kept for the software renderer, which then
  /// scales the whole view once instead of every copy; made for a capture otherwise.
  SDL_Texture* viewTarget();

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_view = nullptr; // kept by the software renderer
  bool m_software = false;
  std::unique_ptr<Painter> m_painter;
  Vec2 m_logicalSize;
  bool m_viewFollowsSize = false;
  bool m_vsync = false;
  bool m_closeRequested = false;
  std::map<int, SDL_GameController*> m_controllers; // by joystick instance id
  std::map<long long, int> m_fingers;               // SDL finger id -> our finger id
};

} // namespace gf
