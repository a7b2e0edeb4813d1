#include "engine/render/painter.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.hpp"
#include "engine/render/draw_list.hpp"

namespace gf {
namespace {

// Clamping comes first because a float outside the range of Uint8 has no defined conversion.
// Adding 0.5 rounds to nearest: 0.5 becomes 128 and 1 stays 255.
Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

/// The mirrored texture (bit 0 left-right, bit 1 top-bottom) that shows `flip`, turned half
/// round when `halfTurn`.
int mirrorOf(int flip, bool halfTurn) {
  int mirror = (flip & SDL_FLIP_HORIZONTAL ? 1 : 0) | (flip & SDL_FLIP_VERTICAL ? 2 : 0);
  // A half turn equals both flips, so it toggles both bits: a left-right flip (1) turned half
  // round becomes top-bottom only (2).
  return halfTurn ? mirror ^ 3 : mirror;
}

/// The sprite pixels `uvMin`..`uvMax` cover, when their edges fall on whole pixels.
bool pixelRect(const Sprite& sprite, Vec2 uvMin, Vec2 uvMax, SDL_Rect& out) {
  if (uvMin.x == uvMax.x || uvMin.y == uvMax.y) return false;
  const float edges[4] = {
      std::min(uvMin.x, uvMax.x) * sprite.width, std::max(uvMin.x, uvMax.x) * sprite.width,
      std::min(uvMin.y, uvMax.y) * sprite.height, std::max(uvMin.y, uvMax.y) * sprite.height};
  int whole[4];
  for (int i = 0; i < 4; ++i) {
    whole[i] = static_cast<int>(std::lround(edges[i]));
    // On a sprite 16 pixels wide, u = 0.25 gives 4 and passes; u = 0.3 gives 4.8 and fails, which
    // sends the quad to triangles. The tolerance absorbs float error in the product.
    if (std::abs(edges[i] - static_cast<float>(whole[i])) > 1e-3f) return false;
  }
  out = {whole[0], whole[2], whole[1] - whole[0], whole[3] - whole[2]};
  return true;
}

/// The pixels `r` of `sprite` (rows from the top) are all one colour.
bool uniformPart(const Sprite& sprite, const SDL_Rect& r) {
  if (sprite.rgba.size() < static_cast<std::size_t>(sprite.width) * sprite.height * 4 || r.w < 1 ||
      r.h < 1)
    return false;
  const std::uint8_t* first =
      &sprite.rgba[(static_cast<std::size_t>(r.y) * sprite.width + r.x) * 4];
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (!std::equal(first, first + 4,
                      &sprite.rgba[(static_cast<std::size_t>(y) * sprite.width + x) * 4]))
        return false;
  return true;
}

/// The colour of the sprite pixel at `p` under the tint `k`, as a modulated copy shows it.
SDL_Color tinted(SDL_Color k, const std::uint8_t* p) {
  return {static_cast<Uint8>(k.r * p[0] / 255), static_cast<Uint8>(k.g * p[1] / 255),
          static_cast<Uint8>(k.b * p[2] / 255), static_cast<Uint8>(k.a * p[3] / 255)};
}

/// Every row of the pixels `r` of `sprite` is of one colour (a gradient from top to bottom).
bool uniformRows(const Sprite& sprite, const SDL_Rect& r) {
  for (int y = r.y; y < r.y + r.h; ++y)
    if (!uniformPart(sprite, {r.x, y, r.w, 1})) return false;
  return r.h > 0;
}

/// One stretch of a copy along one axis: source pixels `src`..`src + srcLength` shown on
/// destination pixels `dst`..`dst + dstLength`.
struct Stretch {
  int src, srcLength, dst, dstLength;
};

/// The stretches that show the part of a scaled copy (source pixels `src`..`src + srcLength`
/// over destination pixels `dst`..`dst + dstLength`) inside `0..limit`: the source pixels shown
/// whole as one stretch, and each source pixel the edge cuts alone over what shows of it (one
/// pixel stretched is the same however much of it shows). None when nothing shows.
int visibleStretches(int src, int srcLength, int dst, int dstLength, int limit, Stretch out[3]) {
  const int from = std::max(dst, 0), to = std::min(dst + dstLength, limit);
  if (from >= to) return 0;
  // Where source pixel i begins, as the copy places it.
  auto edge = [&](int i) {
    return dst + static_cast<int>((static_cast<std::int64_t>(i) * dstLength * 2 + srcLength) /
                                  (2 * static_cast<std::int64_t>(srcLength)));
  };
  int first = static_cast<int>(static_cast<std::int64_t>(from - dst) * srcLength / dstLength);
  while (first > 0 && edge(first) > from)
    --first;
  while (first + 1 < srcLength && edge(first + 1) <= from)
    ++first;
  int last = first;
  while (last + 1 < srcLength && edge(last + 1) < to)
    ++last;
  int n = 0;
  int wholeFrom = first, wholeTo = last + 1;
  if (edge(first) < from) { // cut at the low end
    out[n++] = {src + first, 1, from, std::min(edge(first + 1), to) - from};
    wholeFrom = first + 1;
  }
  if (wholeFrom <= last && edge(last + 1) > to) { // cut at the high end
    out[n++] = {src + last, 1, edge(last), to - edge(last)};
    wholeTo = last;
  }
  if (wholeFrom < wholeTo)
    out[n++] = {src + wholeFrom, wholeTo - wholeFrom, edge(wholeFrom),
                edge(wholeTo) - edge(wholeFrom)};
  return n;
}

} // namespace

SDL_Texture* Painter::upload(const std::vector<std::uint8_t>& rgba, int width, int height) {
  SDL_Texture* tex =
      SDL_CreateTexture(m_renderer, m_textureFormat, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!tex) return nullptr;
  if (m_textureFormat == Uint32{SDL_PIXELFORMAT_RGBA32}) {
    SDL_UpdateTexture(tex, nullptr, rgba.data(), width * 4);
  } else {
    // Pixels in the target's own order, so the software blitter takes its fast paths.
    std::vector<std::uint8_t> converted(rgba.size());
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4,
                      m_textureFormat, converted.data(), width * 4);
    SDL_UpdateTexture(tex, nullptr, converted.data(), width * 4);
  }
  return tex;
}

Painter::Painter(SDL_Renderer* renderer, Vec2 size, std::uint32_t textureFormat)
    : m_renderer(renderer), m_size(size),
      m_textureFormat(textureFormat ? textureFormat : Uint32{SDL_PIXELFORMAT_RGBA32}) {
  m_ttf = TTF_Init() == 0;
  if (!m_ttf) Log::error(std::string("text is not drawn: ") + TTF_GetError());
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  m_software = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  // Painting over costs the software renderer per pixel; a GPU does not mind.
  m_list = std::make_unique<DrawList>(m_renderer, m_software);
  m_list->setView(static_cast<int>(m_size.x), static_cast<int>(m_size.y));
}

void Painter::setSize(Vec2 size) {
  m_size = size;
  m_list->setView(static_cast<int>(m_size.x), static_cast<int>(m_size.y));
}

void Painter::flush() { m_list->flush(); }

Painter::~Painter() {
  for (auto& [key, t] : m_sprites)
    for (SDL_Texture* tex : t.textures)
      if (tex) SDL_DestroyTexture(tex);
  for (auto& [key, t] : m_scaled)
    SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : m_texts)
    SDL_DestroyTexture(t.texture);
  for (auto& [size, f] : m_fonts)
    TTF_CloseFont(f);
  if (m_ttf) TTF_Quit();
}

void Painter::clear(Color color) { m_list->clear(sdlColor(color)); }

std::string Painter::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name ? info.name : "unknown";
}

Painter::SpriteTexture& Painter::entry(const SpriteRef& sprite) {
  // A sprite's address may be reused once it is gone, so the entry checks it is the same one.
  SpriteTexture& entry = m_sprites[sprite.get()];
  if (entry.sprite.lock() != sprite) {
    for (SDL_Texture*& tex : entry.textures)
      if (tex) {
        flush(); // what is held back may copy from it
        SDL_DestroyTexture(std::exchange(tex, nullptr));
      }
    entry.sprite = sprite;
    const std::vector<std::uint8_t>& px = sprite->rgba;
    entry.uniform = uniformPart(*sprite, {0, 0, sprite->width, sprite->height});
    entry.opaque = true;
    for (std::size_t i = 3; i < px.size() && entry.opaque; i += 4)
      entry.opaque = px[i] == 255;
  }
  return entry;
}

SDL_Texture* Painter::texture(const SpriteRef& sprite, int mirror) {
  SpriteTexture& entry = this->entry(sprite);
  SDL_Texture*& tex = entry.textures[mirror];
  if (tex) return tex;

  const std::size_t w = static_cast<std::size_t>(sprite->width);
  const std::size_t h = static_cast<std::size_t>(sprite->height);
  std::vector<std::uint8_t> pixels(sprite->rgba.begin(), sprite->rgba.end());
  for (std::size_t y = 0; y < h && mirror; ++y)
    for (std::size_t x = 0; x < w; ++x) {
      const std::size_t sx = mirror & 1 ? w - 1 - x : x, sy = mirror & 2 ? h - 1 - y : y;
      std::copy_n(&sprite->rgba[(sy * w + sx) * 4], 4, &pixels[(y * w + x) * 4]);
    }
  tex = upload(pixels, sprite->width, sprite->height);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  return tex;
}

void Painter::triangles(std::span<const Vertex> vertices, const SpriteRef& sprite) {
  if (vertices.empty()) return;
  m_vertices.clear();
  for (const Vertex& v : vertices)
    m_vertices.push_back({{v.position.x, sdlY(v.position.y)}, sdlColor(v.color), {v.uv.x, v.uv.y}});
  SDL_Texture* tex = sprite ? texture(sprite) : nullptr;
  flush(); // before the texture's modulation changes under what is held back
  if (tex) {
    // The vertices carry the tint; a copy's modulation must not linger on the texture.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(m_renderer, tex, m_vertices.data(), static_cast<int>(m_vertices.size()),
                     nullptr, 0);
}

bool Painter::copyRect(const Vec2 c[4], Color color, const SpriteRef& sprite, Vec2 uvMin,
                       Vec2 uvMax) {
  // A part of whole sprite pixels (the whole sprite, a tile, a slice) is copied exactly.
  SDL_Rect src{0, 0, sprite->width, sprite->height};
  if (!pixelRect(*sprite, uvMin, uvMax, src)) return false;
  const Vec2 ex = c[1] - c[0], ey = c[3] - c[0];
  const float w = ex.length(), h = ey.length();
  if (w < 1e-4f || h < 1e-4f || std::abs(Vec2::dot(ex, ey)) > 1e-3f * w * h) return false;
  // Flip in the sprite's own frame first, then turn; a mirrored frame is a vertical flip.
  const bool mirrored = ex.x * ey.y - ex.y * ey.x < 0;
  int flip = SDL_FLIP_NONE;
  if (uvMin.x > uvMax.x) flip ^= SDL_FLIP_HORIZONTAL;
  if ((uvMin.y > uvMax.y) != mirrored) flip ^= SDL_FLIP_VERTICAL;
  const Vec2 centre = (c[0] + c[2]) / 2;
  SDL_FRect dst{centre.x - w / 2, sdlY(centre.y) - h / 2, w, h};
  const SDL_Color k = sdlColor(color);
  // Upright or half-turned: a half turn is both flips, and the flips live in the texture.
  const bool level = std::abs(ex.y) <= 1e-4f * w;
  if (!level) {
    SDL_Texture* tex = texture(sprite);
    if (!tex) return true;
    flush(); // before the texture's modulation changes under what is held back
    SDL_SetTextureColorMod(tex, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(tex, k.a);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const double degrees = -std::atan2(ex.y, ex.x) * 57.29577951308232;
    SDL_RenderCopyExF(m_renderer, tex, &src, &dst, degrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return true;
  }
  // On whole pixels, so tiles that share an edge leave no seam between them.
  const int left = static_cast<int>(std::lround(dst.x)), top = static_cast<int>(std::lround(dst.y));
  const SDL_Rect to{left, top, static_cast<int>(std::lround(dst.x + dst.w)) - left,
                    static_cast<int>(std::lround(dst.y + dst.h)) - top};
  if (to.w <= 0 || to.h <= 0) return true;
  // A part of one colour (a fade, the plain fill of a backdrop) is a fill of what shows.
  const bool whole = src.w == sprite->width && src.h == sprite->height;
  if (whole ? entry(sprite).uniform : uniformPart(*sprite, src)) {
    const std::uint8_t* p =
        &sprite->rgba[(static_cast<std::size_t>(src.y) * sprite->width + src.x) * 4];
    fill(to, tinted(k, p));
    return true;
  }
  const int mirror = mirrorOf(flip, ex.x < 0);
  if (uniformRows(*sprite, src)) { // a sky's gradient: a fill per row
    for (int i = 0; i < src.h; ++i) {
      const int row = mirror & 2 ? src.y + src.h - 1 - i : src.y + i;
      const std::uint8_t* p =
          &sprite->rgba[(static_cast<std::size_t>(row) * sprite->width + src.x) * 4];
      const int y0 = to.y + static_cast<int>(static_cast<std::int64_t>(i) * to.h / src.h);
      const int y1 = to.y + static_cast<int>(static_cast<std::int64_t>(i + 1) * to.h / src.h);
      fill({to.x, y0, to.w, y1 - y0}, tinted(k, p));
    }
    return true;
  }
  SDL_Texture* tex = texture(sprite, mirror);
  if (!tex) return true;
  // A mirrored texture holds the part at the mirrored place.
  if (mirror & 1) src.x = sprite->width - src.x - src.w;
  if (mirror & 2) src.y = sprite->height - src.y - src.h;
  const bool tinted = k.r != 255 || k.g != 255 || k.b != 255 || k.a != 255;
  const bool scaled = to.w != src.w || to.h != src.h;
  // The software blitter scales, tints and blends per pixel at several times the cost of a
  // plain copy, so a piece no larger than a quarter of the view is scaled and tinted once.
  const double area = static_cast<double>(to.w) * to.h;
  if ((scaled || tinted) && m_software && area * 4 <= m_size.x * m_size.y)
    if (const ScaledTexture* once = scaledTexture(sprite, mirror, src, to.w, to.h, k)) {
      // Unscaled (clipped in place), so it goes in runs of rows: rows that hide nothing are left
      // out, rows that hide everything replace what is below instead of blending.
      for (int y = 0; y < to.h;) {
        const RowCover cover = once->rows[static_cast<std::size_t>(y)];
        int end = y + 1;
        while (end < to.h && once->rows[static_cast<std::size_t>(end)] == cover)
          ++end;
        if (cover != RowCover::Nothing)
          m_list->copy(once->texture, {0, y, to.w, end - y}, {to.x, to.y + y, to.w, end - y},
                       {255, 255, 255, 255},
                       cover == RowCover::All ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        y = end;
      }
      return true;
    }
  // Opaque pixels at full opacity replace what is below: no blending per pixel.
  copyVisible(tex, src, to, k, entry(sprite).opaque && k.a == 255);
  return true;
}

const Painter::ScaledTexture* Painter::scaledTexture(const SpriteRef& sprite, int mirror,
                                                     const SDL_Rect& src, int width, int height,
                                                     SDL_Color tint) {
  const std::uint32_t packed = static_cast<std::uint32_t>(tint.r) << 24 |
                               static_cast<std::uint32_t>(tint.g) << 16 |
                               static_cast<std::uint32_t>(tint.b) << 8 | tint.a;
  const ScaledKey key{sprite.get(), mirror, src.x, src.y, src.w, src.h, width, height, packed};
  auto it = m_scaled.find(key);
  if (it != m_scaled.end() && it->second.sprite.lock() == sprite) {
    it->second.used = true;
    return &it->second;
  }
  if (it != m_scaled.end()) {
    flush(); // what is held back may copy from this texture
    SDL_DestroyTexture(it->second.texture);
    m_scaled.erase(it);
  }
  // Nearest pixels at each target pixel's centre, times the tint as a modulated copy does. The
  // columns' source pixels are found once; a row showing the source row of the one above is a
  // copy of it.
  const int w = sprite->width, h = sprite->height;
  const int mod[4] = {tint.r, tint.g, tint.b, tint.a};
  std::vector<int> columns(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    const int tx =
        src.x + static_cast<int>((2 * static_cast<std::int64_t>(x) + 1) * src.w / (2 * width));
    columns[static_cast<std::size_t>(x)] = mirror & 1 ? w - 1 - tx : tx;
  }
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> pixels(stride * height);
  std::vector<RowCover> rows(static_cast<std::size_t>(height));
  int above = -1;
  for (int y = 0; y < height; ++y) {
    int ty =
        src.y + static_cast<int>((2 * static_cast<std::int64_t>(y) + 1) * src.h / (2 * height));
    if (mirror & 2) ty = h - 1 - ty;
    std::uint8_t* out = &pixels[static_cast<std::size_t>(y) * stride];
    if (ty == above) {
      std::copy_n(out - stride, stride, out);
      rows[static_cast<std::size_t>(y)] = rows[static_cast<std::size_t>(y) - 1];
      continue;
    }
    above = ty;
    bool none = true, all = true;
    const std::uint8_t* row = &sprite->rgba[static_cast<std::size_t>(ty) * w * 4];
    for (const int tx : columns) {
      const std::uint8_t* from = row + static_cast<std::size_t>(tx) * 4;
      for (int c = 0; c < 4; ++c)
        out[c] = static_cast<std::uint8_t>(from[c] * mod[c] / 255);
      none = none && out[3] == 0;
      all = all && out[3] == 255;
      out += 4;
    }
    rows[static_cast<std::size_t>(y)] = none  ? RowCover::Nothing
                                        : all ? RowCover::All
                                              : RowCover::Part;
  }
  SDL_Texture* tex = upload(pixels, width, height);
  if (!tex) return nullptr;
  return &m_scaled.emplace(key, ScaledTexture{sprite, tex, std::move(rows), true}).first->second;
}

void Painter::copyVisible(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst,
                          SDL_Color tint, bool opaque) {
  const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  const int width = static_cast<int>(m_size.x), height = static_cast<int>(m_size.y);
  if (dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= width && dst.y + dst.h <= height) {
    m_list->copy(tex, src, dst, tint, blend);
    return;
  }
  // SDL scales a copy across the view's border through a scratch picture of its whole size
  // (a backdrop many times the view); the parts that show, each inside the view, draw the same.
  Stretch xs[3], ys[3];
  const int nx = visibleStretches(src.x, src.w, dst.x, dst.w, width, xs);
  const int ny = visibleStretches(src.y, src.h, dst.y, dst.h, height, ys);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const SDL_Rect s{xs[i].src, ys[j].src, xs[i].srcLength, ys[j].srcLength};
      const SDL_Rect d{xs[i].dst, ys[j].dst, xs[i].dstLength, ys[j].dstLength};
      m_list->copy(tex, s, d, tint, blend);
    }
}

void Painter::fill(const SDL_Rect& rect, SDL_Color color) {
  if (color.a == 0) return;
  const int width = static_cast<int>(m_size.x), height = static_cast<int>(m_size.y);
  const int x0 = std::max(rect.x, 0), x1 = std::min(rect.x + rect.w, width);
  const int y0 = std::max(rect.y, 0), y1 = std::min(rect.y + rect.h, height);
  if (x0 >= x1 || y0 >= y1) return;
  m_list->fill({x0, y0, x1 - x0, y1 - y0}, color);
}

void Painter::quad(const Vec2 corners[4], Color color, const SpriteRef& sprite, Vec2 uvMin,
                   Vec2 uvMax) {
  if (sprite && copyRect(corners, color, sprite, uvMin, uvMax)) return;
  // Texture rows run from the top, so the bottom corners take the larger v.
  const Vertex bl{corners[0], color, {uvMin.x, uvMax.y}};
  const Vertex br{corners[1], color, {uvMax.x, uvMax.y}};
  const Vertex tr{corners[2], color, {uvMax.x, uvMin.y}};
  const Vertex tl{corners[3], color, {uvMin.x, uvMin.y}};
  // Both triangles share the diagonal from bottom-left to top-right.
  const Vertex tris[6] = {bl, br, tr, bl, tr, tl};
  triangles(tris, sprite);
}

void Painter::fillRect(Vec2 min, Vec2 max, Color color) {
  const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  quad(corners, color, nullptr);
}

void Painter::clip(Vec2 min, Vec2 max) {
  const int x0 = static_cast<int>(std::lround(min.x)), x1 = static_cast<int>(std::lround(max.x));
  const int top = static_cast<int>(std::lround(sdlY(max.y)));
  const int bottom = static_cast<int>(std::lround(sdlY(min.y)));
  const SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  m_list->clip(&r);
}

void Painter::unclip() { m_list->clip(nullptr); }

void Painter::line(Vec2 a, Vec2 b, Color color) {
  const SDL_Color c = sdlColor(color);
  flush();
  SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderDrawLineF(m_renderer, a.x, sdlY(a.y), b.x, sdlY(b.y));
}

TTF_Font* Painter::font(int pixelSize) {
  // One failed open stops later attempts at every size, so the error is logged once and not on
  // each text.
  if (!m_ttf || m_fontMissing) return nullptr;
  auto it = m_fonts.find(pixelSize);
  if (it != m_fonts.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(kFontPath, pixelSize);
  if (!f) {
    m_fontMissing = true;
    Log::error(std::string("text is not drawn: cannot open the font ") + kFontPath + " (" +
               TTF_GetError() + "); install fonts-dejavu-core");
    return nullptr;
  }
  m_fonts.emplace(pixelSize, f);
  return f;
}

const Painter::TextTexture* Painter::textTexture(const TextKey& key) {
  auto it = m_texts.find(key);
  if (it != m_texts.end()) {
    // Keeps the entry through the next endFrame. The returned pointer must not be held past that
    // call, which may erase entries.
    it->second.used = true;
    return &it->second;
  }
  const auto& [string, size, wrap, align] = key;
  TTF_Font* f = font(size);
  if (!f) return nullptr;
  // Alignment is a setting of the font, which texts of the same size share, so it is set before
  // each rendering.
  TTF_SetFontWrappedAlign(f, align);
  // Rendered in white, so that text can tint it by modulation and one texture serves every colour.
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(f, string.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
  if (!surface) return nullptr;
  TextTexture t{SDL_CreateTextureFromSurface(m_renderer, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!t.texture) return nullptr;
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  return &m_texts.emplace(key, t).first->second;
}

void Painter::text(const std::string& text, int pixelSize, Color color, Vec2 min, Vec2 max,
                   HAlign h, VAlign v) {
  if (text.empty() || pixelSize < 1) return;
  const int align = h == HAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                    : h == HAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                          : TTF_WRAPPED_ALIGN_RIGHT;
  const int wrap = std::max(0, static_cast<int>(max.x - min.x));
  const TextTexture* t = textTexture({text, pixelSize, wrap, align});
  if (!t) return;
  const float w = static_cast<float>(t->width), ht = static_cast<float>(t->height);
  const float x = h == HAlign::Left     ? min.x
                  : h == HAlign::Center ? (min.x + max.x - w) / 2
                                        : max.x - w;
  const float top = v == VAlign::Top      ? max.y
                    : v == VAlign::Middle ? (min.y + max.y + ht) / 2
                                          : min.y + ht;
  const SDL_Color c = sdlColor(color);
  flush();
  SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t->texture, c.a);
  const SDL_FRect dst{x, sdlY(top), w, ht};
  SDL_RenderCopyF(m_renderer, t->texture, nullptr, &dst);
}

void Painter::endFrame() {
  flush();
  for (auto it = m_scaled.begin(); it != m_scaled.end();) {
    if (std::exchange(it->second.used, false)) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.texture);
    it = m_scaled.erase(it);
  }
  for (auto it = m_texts.begin(); it != m_texts.end();) {
    if (it->second.used) {
      it->second.used = false;
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.texture);
    it = m_texts.erase(it);
  }
}

} // namespace gf
