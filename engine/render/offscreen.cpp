#include "engine/render/offscreen.hpp"

#include <cstring>
#include <stdexcept>
#include <string>

#include <SDL.h>
#include <stb_image_write.h>

#include "engine/core/log.hpp"
#include "engine/render/painter.hpp"

namespace gf {

std::span<const std::uint8_t> Picture::bytes() const {
  if (!rgba) return {};
  return {rgba.get(), static_cast<std::size_t>(width) * height * 4};
}

Color Picture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  // Rows are stored from the top, so y is turned over: with height 100, y = 0 reads row 99.
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::shared_ptr<std::uint8_t[]> pictureBytes(std::size_t size) {
  // Not value-initialised: no clearing of a few megabytes that are overwritten at once.
  return std::shared_ptr<std::uint8_t[]>(new std::uint8_t[size]);
}

bool writePng(const std::filesystem::path& path, const Picture& picture) {
  // The encoder's default search for the best filter and match costs a screenshot about a
  // quarter more time for a few percent of file size.
  stbi_write_png_compression_level = 2;
  stbi_write_force_png_filter = 1;
  const std::string file = path.string();
  if (stbi_write_png(file.c_str(), picture.width, picture.height, 4, picture.rgba.get(),
                     picture.width * 4) == 0) {
    Log::error("cannot write the screenshot " + file);
    return false;
  }
  return true;
}

Offscreen::Offscreen(Vec2 size) {
  m_surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y),
                                             32, SDL_PIXELFORMAT_RGBA32);
  if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
  if (!m_renderer) {
    // Read before the cleanup, which could replace the message. A constructor that throws gets no
    // destructor call, so the surface is freed here.
    const std::string why = SDL_GetError();
    if (m_surface) SDL_FreeSurface(m_surface);
    throw std::runtime_error("cannot draw offscreen: " + why);
  }
  m_painter = std::make_unique<Painter>(m_renderer, size);
}

Offscreen::~Offscreen() {
  // The painter destroys its textures, which needs the renderer alive.
  m_painter.reset();
  SDL_DestroyRenderer(m_renderer);
  SDL_FreeSurface(m_surface);
}

Vec2 Offscreen::size() const {
  return {static_cast<float>(m_surface->w), static_cast<float>(m_surface->h)};
}

Picture Offscreen::picture() {
  m_painter->flush();
  const int width = m_surface->w, height = m_surface->h;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  if (!m_pixels || m_pixels.use_count() > 1) m_pixels = pictureBytes(row * height);
  // The surface keeps what was blended over it in alpha; a picture is opaque.
  std::uint32_t opaque = 0;
  const std::uint8_t alpha[4] = {0, 0, 0, 255};
  std::memcpy(&opaque, alpha, 4);
  SDL_LockSurface(m_surface);
  // Whole pixels through locals: the compiler turns the loop into wide loads and stores.
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from =
        static_cast<const std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
    std::uint8_t* to = m_pixels.get() + y * row;
    for (std::size_t x = 0; x < row; x += 4) {
      std::uint32_t px;
      std::memcpy(&px, from + x, 4);
      px |= opaque;
      std::memcpy(to + x, &px, 4);
    }
  }
  SDL_UnlockSurface(m_surface);
  return {width, height, m_pixels};
}

} // namespace gf
