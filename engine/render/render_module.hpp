#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/offscreen.hpp"

namespace gf {

class SdlWindow;

/// What the presentation is set up with.
struct PresentationOptions {
  /// The logical view (screen space) in pixels.
  int width = 1280;
  int height = 720;
  /// Frames to render offscreen to PNG files: (frame number, file). Frame 0 is the first.
  std::vector<std::pair<std::int64_t, std::filesystem::path>> screenshots;
};

/// The drawing side of a frame. Step 6 advances fades, trails and particles; step 7 places
/// cameras (rigs) and the shake and reads the overlay keys (F1 colliders, F3 frame time and
/// object count); step 8 draws into the window when one is attached and renders due screenshots
/// offscreen, in headless runs too.
class RenderModule : public EngineModule {
public:
  explicit RenderModule(const PresentationOptions& options = {});
  ~RenderModule() override;

  Vec2 screenSize() const { return m_screen; }
  /// Changes the logical view size (tests of layouts under other screens).
  void setScreenSize(Vec2 size);
  void addScreenshot(std::int64_t frame, std::filesystem::path file);
  /// Draws the current state offscreen, as the window would show it.
  Picture renderOffscreen(Engine& engine);

  /// Draws each frame into `window` and reads its events in step 1; nullptr detaches it. A
  /// full-screen wish made before is carried out on the window.
  void setWindow(SdlWindow* window);
  /// Full screen on the desktop, or a window. Without a window (headless runs) the wish is kept
  /// for a window attached later.
  void setFullscreen(bool on);
  bool fullscreen() const;
  FrameOverlay& overlay() { return m_overlay; }

  void pollEvents(Engine& engine) override;
  void animate(Engine& engine) override;
  void placeView(Engine& engine) override;
  void render(Engine& engine) override;

private:
  Vec2 m_screen;
  std::vector<std::pair<std::int64_t, std::filesystem::path>> m_screenshots;
  std::unique_ptr<Offscreen> m_offscreen;
  SdlWindow* m_window = nullptr;
  Vec2 m_windowView; // the window's logical view when last seen
  std::optional<bool> m_fullscreenWish;
  FrameOverlay m_overlay;
};

} // namespace gf
