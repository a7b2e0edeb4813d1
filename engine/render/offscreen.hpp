#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace gf {

class Painter;

/// A finished picture: RGBA pixels, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  /// The colour at screen pixel (x, y), origin bottom-left like screen space.
  Color at(int x, int y) const;
};

/// Writes `picture` as a PNG file; returns false (and logs why) when it cannot.
bool writePng(const std::filesystem::path& path, const Picture& picture);

/// Draws into memory with SDL's software renderer: no display, no window, the same drawing
/// code as the window.
class Offscreen {
public:
  /// `size` in pixels. Throws `std::runtime_error` when SDL cannot make the surface.
  explicit Offscreen(Vec2 size);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  Painter& painter() { return *m_painter; }
  Vec2 size() const;
  /// What was drawn so far.
  Picture picture() const;

private:
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  std::unique_ptr<Painter> m_painter;
};

} // namespace gf
