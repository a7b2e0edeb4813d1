#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "engine/core/math.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace gf {

class Painter;

/// A finished picture: RGBA pixels, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  /// `width * height * 4` bytes. Copies of a picture share them; nobody changes them.
  std::shared_ptr<const std::uint8_t[]> rgba;
  std::span<const std::uint8_t> bytes() const;
  /// The colour at screen pixel (x, y), origin bottom-left like screen space.
  Color at(int x, int y) const;
};

/// `size` bytes for a picture's pixels, not cleared: every one is written before it is read.
std::shared_ptr<std::uint8_t[]> pictureBytes(std::size_t size);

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
  /// What was drawn so far. Drawn into the bytes of the last picture once no copy of it is
  /// left, so a picture taken every frame costs no allocation.
  Picture picture();

private:
  SDL_Surface* m_surface = nullptr;
  std::shared_ptr<std::uint8_t[]> m_pixels;
  SDL_Renderer* m_renderer = nullptr;
  std::unique_ptr<Painter> m_painter;
};

} // namespace gf
