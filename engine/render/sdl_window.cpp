/*
 * Runs one SDL window and its renderer, turning SDL's event queue into input events and a drawing
 * callback into presented frames. The constructor falls back from an accelerated renderer to the
 * software one, and that choice decides how `show` draws: straight into the window, or into a
 * texture of the logical view that is then stretched once. The logical size is shared state:
 * drawing, texture creation and the conversion of mouse and finger positions all read it, so
 * changes go through `setLogicalSize`. Controllers and fingers are tracked in maps that
 * `translate` fills and empties, and `rumble` looks its pad up in the same map.
 */
#include "engine/render/sdl_window.hpp"

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>
#include <utility>

#include <SDL.h>

#include "engine/input/input.hpp"
#include "engine/render/painter.hpp"

namespace gf {
namespace {

// The lambda takes `unsigned char` because `std::tolower` is undefined for negative values, which
// a plain `char` may hold for non-ASCII bytes.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// SDL numbers the middle button 2 and the right one 3; here right is 1 and middle 2. Other buttons
// give -1, which `translate` takes as a reason to drop the event.
int mouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
  case SDL_BUTTON_LEFT:
    return 0;
  case SDL_BUTTON_RIGHT:
    return 1;
  case SDL_BUTTON_MIDDLE:
    return 2;
  default:
    return -1;
  }
}

/// The pixel format of textures drawn onto a target of `format`: the same order with alpha.
Uint32 alphaFormatOf(Uint32 format) {
  if (SDL_ISPIXELFORMAT_ALPHA(format)) return format;
  switch (format) {
  case SDL_PIXELFORMAT_RGB888:
    return SDL_PIXELFORMAT_ARGB8888;
  case SDL_PIXELFORMAT_BGR888:
    return SDL_PIXELFORMAT_ABGR8888;
  default:
    return SDL_PIXELFORMAT_RGBA32;
  }
}

InputEvent event(InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}

} // namespace

SdlWindow::SdlWindow(const WindowSettings& settings)
    : m_logicalSize(settings.logicalSize), m_viewFollowsSize(settings.viewFollowsSize) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  // Game controllers are welcome but not needed.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  m_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
  if (!m_window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  m_renderer =
      SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // The fallback asks for no vsync, so `m_vsync` is read back below from the renderer that was
  // really made.
  if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
  if (!m_renderer) {
    // The reason is copied first because later SDL calls may replace the error text. The window is
    // destroyed by hand since a constructor that throws never runs the destructor.
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(m_window);
    throw std::runtime_error("cannot draw into the window: " + why);
  }
  // Zeroed so that a failed query leaves no flags set, and the renderer then counts as neither
  // vsynced nor software.
  SDL_RendererInfo info{};
  m_vsync = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  m_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  m_painter =
      std::make_unique<Painter>(m_renderer, m_logicalSize,
                                m_software ? alphaFormatOf(SDL_GetWindowPixelFormat(m_window)) : 0);
  // Runs the requested size through the minimum and hands it to the renderer. It needs
  // `m_painter`, so it has to come after the painter is made.
  setLogicalSize(static_cast<int>(m_logicalSize.x), static_cast<int>(m_logicalSize.y));
}

void SdlWindow::resize(int width, int height) {
  int w = 0, h = 0;
  SDL_GetWindowSize(m_window, &w, &h);
  if (w != width || h != height) SDL_SetWindowSize(m_window, width, height);
}

// Each side is raised to its minimum separately: 100x300 becomes 160x300. Renderer, painter and
// `m_logicalSize` must change together, or drawing and pointer positions would disagree.
void SdlWindow::setLogicalSize(int width, int height) {
  m_logicalSize = {std::max(static_cast<float>(width), kMinLogicalSize.x),
                   std::max(static_cast<float>(height), kMinLogicalSize.y)};
  SDL_RenderSetLogicalSize(m_renderer, static_cast<int>(m_logicalSize.x),
                           static_cast<int>(m_logicalSize.y));
  m_painter->setSize(m_logicalSize);
  // The view drawn at its own size is made again at the new one.
  if (m_view) SDL_DestroyTexture(m_view);
  m_view = nullptr;
}

// Order matters: textures go before the renderer that owns them, the renderer before its window,
// and controllers are closed before their subsystem quits.
SdlWindow::~SdlWindow() {
  for (auto& [id, pad] : m_controllers)
    SDL_GameControllerClose(pad);
  m_painter.reset();
  if (m_view) SDL_DestroyTexture(m_view);
  SDL_DestroyRenderer(m_renderer);
  SDL_DestroyWindow(m_window);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::fullscreen() const {
  return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::toggleFullscreen() { setFullscreen(!fullscreen()); }

void SdlWindow::setFullscreen(bool on) {
  if (on != fullscreen()) SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

std::string SdlWindow::rendererName() const { return m_painter->rendererName(); }

// May return null when the texture cannot be made. With the software renderer the result stays
// owned by `m_view`; otherwise the caller owns it and must destroy it.
SDL_Texture* SdlWindow::viewTarget() {
  if (m_view) return m_view;
  const int w = static_cast<int>(m_logicalSize.x), h = static_cast<int>(m_logicalSize.y);
  // In the window's own pixel order, so the final scaled copy is a plain stretch.
  const Uint32 format =
      m_software ? SDL_GetWindowPixelFormat(m_window) : Uint32{SDL_PIXELFORMAT_RGBA32};
  SDL_Texture* target = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
  // Without blending the copy replaces what is in the window, so alpha left in the view cannot
  // darken it against the black clear.
  if (target) SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
  if (m_software) m_view = target;
  return target;
}

std::optional<Picture> SdlWindow::show(const std::function<void(Painter&)>& draw, bool capture) {
  // The software renderer scales every copy to a window of another size; the view drawn at
  // its own size is scaled once.
  int w = 0, h = 0;
  // Measured in output pixels, which on a high-DPI display can exceed the window's size in screen
  // coordinates.
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  const bool scaled =
      w != static_cast<int>(m_logicalSize.x) || h != static_cast<int>(m_logicalSize.y);
  // For example, a 1280x720 view on a 1920x1080 output goes through the texture in software; at
  // equal sizes it is drawn directly unless a capture is wanted.
  SDL_Texture* target = (m_software && scaled) || capture ? viewTarget() : nullptr;
  if (target && SDL_SetRenderTarget(m_renderer, target) != 0) target = nullptr;
  draw(*m_painter);
  // Must happen while the target is still set, before its pixels are read and before the target is
  // switched.
  m_painter->flush();
  std::optional<Picture> picture;
  if (target && capture) {
    w = static_cast<int>(m_logicalSize.x);
    h = static_cast<int>(m_logicalSize.y);
    // The cast comes first so the product is computed in `std::size_t`. A 1280x720 view takes
    // 3,686,400 bytes, in rows of 5,120.
    const std::size_t size = static_cast<std::size_t>(w) * h * 4;
    auto rgba = pictureBytes(size);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.get(), w * 4) == 0) {
      // What was blended over the view stays in its alpha; a picture is opaque.
      for (std::size_t i = 3; i < size; i += 4)
        rgba[i] = 255;
      picture = Picture{w, h, std::move(rgba)};
    }
  }
  if (target) {
    // The drawn view into the window, scaled once; the letterbox bars are cleared.
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, target, nullptr, nullptr);
    // Only a texture made for this one capture is destroyed; the software renderer's view is used
    // again next frame.
    if (target != m_view) SDL_DestroyTexture(target);
  }
  SDL_RenderPresent(m_renderer);
  return picture;
}

// `deviceIndex` is a position in SDL's current device list, while the map and later controller
// events use the instance id, which stays with the pad while it is connected.
void SdlWindow::openController(int deviceIndex, Input& input) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL counts opens of the same pad, so this close gives back only the extra one and the stored
  // pointer stays valid.
  if (m_controllers.contains(id)) return SDL_GameControllerClose(pad); // already open
  m_controllers[id] = pad;
  InputEvent e = event(InputEvent::Kind::GamepadDevice);
  e.device = id;
  e.down = true;
  e.rumble = SDL_GameControllerHasRumble(pad) == SDL_TRUE;
  const char* name = SDL_GameControllerName(pad);
  e.key = name ? name : "game controller";
  input.push(e);
}

// Strengths are expected in 0..1, as they are scaled to 16 bits: 0.5 becomes 32767. Seconds become
// whole milliseconds, so 0.25 gives 250.
void SdlWindow::rumble(const RumbleCall& call) {
  auto it = m_controllers.find(call.pad);
  if (it == m_controllers.end()) return;
  constexpr float kFull = 0xFFFF;
  SDL_GameControllerRumble(it->second, static_cast<Uint16>(call.low * kFull),
                           static_cast<Uint16>(call.high * kFull),
                           static_cast<Uint32>(call.seconds * 1000));
}

void SdlWindow::pollEvents(Input& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    translate(e, input);
}

void SdlWindow::translate(const SDL_Event& e, Input& input) {
  switch (e.type) {
  case SDL_QUIT:
    m_closeRequested = true;
    break;
  case SDL_WINDOWEVENT:
    // SDL sends this event for sizes set by the program as well as by the user, so a call to
    // `resize` also ends up here.
    if (m_viewFollowsSize && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      setLogicalSize(e.window.data1, e.window.data2);
    break;
  case SDL_KEYDOWN:
  case SDL_KEYUP: {
    // Repeats of a held key are dropped, so one press gives one down event and holding F11 toggles
    // only once.
    if (e.key.repeat) break;
    InputEvent k = event(InputEvent::Kind::Key);
    // Lower-cased names are what input sees, such as "left shift" for SDL's "Left Shift".
    k.key = lower(SDL_GetKeyName(e.key.keysym.sym));
    k.down = e.type == SDL_KEYDOWN;
    if (k.down && e.key.keysym.sym == SDLK_F11) toggleFullscreen();
    input.push(k);
    break;
  }
  case SDL_MOUSEMOTION: {
    if (e.motion.which == SDL_TOUCH_MOUSEID) break; // fingers are pointers of their own
    InputEvent m = event(InputEvent::Kind::MouseMove);
    // The renderer has already mapped mouse events into the logical view.
    m.position = {static_cast<float>(e.motion.x), m_logicalSize.y - e.motion.y};
    input.push(m);
    break;
  }
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    if (e.button.which == SDL_TOUCH_MOUSEID || mouseButton(e.button.button) < 0) break;
    // The position is pushed ahead of the button, so the click is preceded by the place it
    // happened at.
    InputEvent m = event(InputEvent::Kind::MouseMove);
    // SDL counts y from the top: in a 720 high view, 100 becomes 620.
    m.position = {static_cast<float>(e.button.x), m_logicalSize.y - e.button.y};
    input.push(m);
    InputEvent b = event(InputEvent::Kind::MouseButton);
    b.button = mouseButton(e.button.button);
    b.down = e.type == SDL_MOUSEBUTTONDOWN;
    input.push(b);
    break;
  }
  case SDL_FINGERDOWN:
  case SDL_FINGERMOTION:
  case SDL_FINGERUP: {
    InputEvent t = event(InputEvent::Kind::Touch);
    // The renderer has already made the finger's place a fraction of the logical view, as it
    // maps the mouse; mapping it again would shift it wherever the view is letterboxed.
    t.position = {e.tfinger.x * m_logicalSize.x, (1 - e.tfinger.y) * m_logicalSize.y};
    auto it = m_fingers.find(e.tfinger.fingerId);
    if (e.type == SDL_FINGERDOWN && it == m_fingers.end()) {
      // The lowest finger number not in use, as a phone numbers its touches.
      int id = 0;
      while (
          std::any_of(m_fingers.begin(), m_fingers.end(), [&](auto& f) { return f.second == id; }))
        ++id;
      it = m_fingers.emplace(e.tfinger.fingerId, id).first;
    }
    // A move or lift of a finger whose landing was not recorded has no number and is ignored.
    if (it == m_fingers.end()) break;
    t.button = it->second;
    t.down = e.type != SDL_FINGERUP;
    t.moved = e.type == SDL_FINGERMOTION;
    // Erased only after its number was copied into the event, since erasing invalidates `it`. The
    // number is then free for the next finger.
    if (e.type == SDL_FINGERUP) m_fingers.erase(it);
    input.push(t);
    break;
  }
  case SDL_CONTROLLERDEVICEADDED:
    openController(e.cdevice.which, input);
    break;
  case SDL_CONTROLLERDEVICEREMOVED: {
    // Here `which` is the instance id, unlike in the added event above, so it can be looked up
    // directly.
    auto it = m_controllers.find(e.cdevice.which);
    if (it == m_controllers.end()) break;
    SDL_GameControllerClose(it->second);
    m_controllers.erase(it);
    InputEvent d = event(InputEvent::Kind::GamepadDevice);
    d.device = e.cdevice.which;
    d.down = false;
    input.push(d);
    break;
  }
  case SDL_CONTROLLERAXISMOTION: {
    InputEvent a = event(InputEvent::Kind::GamepadAxis);
    a.device = e.caxis.which;
    const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
    a.key = SDL_GameControllerGetStringForAxis(axis);
    // The raw range is -32768..32767, so full negative deflection divides to slightly below -1 and
    // is clamped.
    a.value = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
    // SDL's sticks point y down; ours point up.
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) a.value = -a.value;
    input.push(a);
    break;
  }
  case SDL_CONTROLLERBUTTONDOWN:
  case SDL_CONTROLLERBUTTONUP: {
    InputEvent b = event(InputEvent::Kind::GamepadButton);
    b.device = e.cbutton.which;
    b.key = SDL_GameControllerGetStringForButton(
        static_cast<SDL_GameControllerButton>(e.cbutton.button));
    b.down = e.type == SDL_CONTROLLERBUTTONDOWN;
    input.push(b);
    break;
  }
  default:
    break;
  }
}

} // namespace gf
