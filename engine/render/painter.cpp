/*
 * Draws shapes, sprites and text through an SDL renderer, taking positions with y pointing up and
 * converting them with sdlY. A quad with a sprite is first tried as an exact texture copy and
 * becomes two triangles when that does not fit. Sprite textures are cached by sprite and mirroring
 * until the painter goes; text textures are cached by string, size, wrap width and alignment, and
 * go once a whole frame passes without them. The renderer is borrowed and must outlive the
 * painter.
 */
#include "engine/render/painter.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.hpp"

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

} // namespace

Painter::Painter(SDL_Renderer* renderer, Vec2 size) : m_renderer(renderer), m_size(size) {
  // A failure here costs only the text, since font checks this flag; shapes and sprites still
  // work.
  m_ttf = TTF_Init() == 0;
  if (!m_ttf) Log::error(std::string("text is not drawn: ") + TTF_GetError());
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() {
  for (auto& [key, t] : m_sprites)
    for (SDL_Texture* tex : t.textures)
      if (tex) SDL_DestroyTexture(tex);
  for (auto& [key, t] : m_texts)
    SDL_DestroyTexture(t.texture);
  for (auto& [size, f] : m_fonts)
    TTF_CloseFont(f);
  // Comes after the fonts are closed, and only when TTF_Init succeeded, because SDL_ttf counts the
  // two calls against each other.
  if (m_ttf) TTF_Quit();
}

void Painter::clear(Color color) {
  const SDL_Color c = sdlColor(color);
  SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
  SDL_RenderClear(m_renderer);
}

std::string Painter::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name ? info.name : "unknown";
}

// Uploads the pixels on the first use of each mirroring, so later changes to the sprite's rgba
// would not show. The entry holds the sprite weakly and does not keep it alive; a new entry fails
// the same-sprite check too and is set up there.
SDL_Texture* Painter::texture(const SpriteRef& sprite, int mirror) {
  // A sprite's address may be reused once it is gone, so the entry checks it is the same one.
  SpriteTexture& entry = m_sprites[sprite.get()];
  if (entry.sprite.lock() != sprite) {
    for (SDL_Texture*& tex : entry.textures)
      if (tex) SDL_DestroyTexture(std::exchange(tex, nullptr));
    entry.sprite = sprite;
    const std::vector<std::uint8_t>& px = sprite->rgba;
    entry.uniform = px.size() >= 4;
    // Compares each byte with the same channel of the first pixel and stops at the first
    // difference.
    for (std::size_t i = 4; i < px.size() && entry.uniform; ++i)
      entry.uniform = px[i] == px[i % 4];
  }
  SDL_Texture*& tex = entry.textures[mirror];
  if (tex) return tex;
  tex = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          sprite->width, sprite->height);
  // The slot stays null on failure, so the next draw tries again.
  if (!tex) return nullptr;
  const std::size_t w = static_cast<std::size_t>(sprite->width);
  const std::size_t h = static_cast<std::size_t>(sprite->height);
  std::vector<std::uint8_t> pixels(sprite->rgba.begin(), sprite->rgba.end());
  for (std::size_t y = 0; y < h && mirror; ++y)
    for (std::size_t x = 0; x < w; ++x) {
      // With w = 4 and left-right mirroring, column 0 is read from column 3.
      const std::size_t sx = mirror & 1 ? w - 1 - x : x, sy = mirror & 2 ? h - 1 - y : y;
      std::copy_n(&sprite->rgba[(sy * w + sx) * 4], 4, &pixels[(y * w + x) * 4]);
    }
  SDL_UpdateTexture(tex, nullptr, pixels.data(), sprite->width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  return tex;
}

void Painter::triangles(std::span<const Vertex> vertices, const SpriteRef& sprite) {
  // Every three vertices form one triangle, as no index list is passed to SDL_RenderGeometry.
  if (vertices.empty()) return;
  m_vertices.clear();
  for (const Vertex& v : vertices)
    m_vertices.push_back({{v.position.x, sdlY(v.position.y)}, sdlColor(v.color), {v.uv.x, v.uv.y}});
  SDL_Texture* tex = sprite ? texture(sprite) : nullptr;
  if (tex) {
    // The vertices carry the tint; a copy's modulation must not linger on the texture.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  SDL_RenderGeometry(m_renderer, tex, m_vertices.data(), static_cast<int>(m_vertices.size()),
                     nullptr, 0);
}

// Corners run bottom-left, bottom-right, top-right, top-left. False means nothing was drawn and
// the caller must use triangles; true means the quad is dealt with.
bool Painter::copyRect(const Vec2 c[4], Color color, const SpriteRef& sprite, Vec2 uvMin,
                       Vec2 uvMax) {
  // A part of whole sprite pixels (the whole sprite, a tile, a slice) is copied exactly.
  SDL_Rect src{0, 0, sprite->width, sprite->height};
  if (!pixelRect(*sprite, uvMin, uvMax, src)) return false;
  const Vec2 ex = c[1] - c[0], ey = c[3] - c[0];
  const float w = ex.length(), h = ey.length();
  // The dot product over w * h is the cosine of the corner angle, so only near-perfect rectangles
  // pass. Sides of almost no length are refused before they are used as divisors or directions.
  if (w < 1e-4f || h < 1e-4f || std::abs(Vec2::dot(ex, ey)) > 1e-3f * w * h) return false;
  // Flip in the sprite's own frame first, then turn; a mirrored frame is a vertical flip.
  const bool mirrored = ex.x * ey.y - ex.y * ey.x < 0;
  int flip = SDL_FLIP_NONE;
  if (uvMin.x > uvMax.x) flip ^= SDL_FLIP_HORIZONTAL;
  // A reversed v range and a mirrored frame cancel out, so only one of the two on its own flips
  // the picture.
  if ((uvMin.y > uvMax.y) != mirrored) flip ^= SDL_FLIP_VERTICAL;
  const Vec2 centre = (c[0] + c[2]) / 2;
  // The rectangle before turning; a turned copy rotates about its centre, so the centre is taken
  // from a diagonal of the real corners.
  SDL_FRect dst{centre.x - w / 2, sdlY(centre.y) - h / 2, w, h};
  const SDL_Color k = sdlColor(color);
  // SDL scales a copy across the view's border through a scratch picture of its whole size;
  // a plain sprite (the door's fade, many times the view) is the same as a fill of what shows.
  const bool inside =
      dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= m_size.x && dst.y + dst.h <= m_size.y;
  // Upright or half-turned: a half turn is both flips, and the flips live in the texture.
  const bool level = std::abs(ex.y) <= 1e-4f * w;
  const int mirror = level ? mirrorOf(flip, ex.x < 0) : 0;
  // A turned picture uses the plain texture and leaves its flips to SDL_RenderCopyExF.
  SDL_Texture* tex = level ? texture(sprite, mirror) : texture(sprite);
  // True although nothing was drawn: with false, triangles would fill the area with the bare tint
  // if the texture failed again.
  if (!tex) return true;
  // A mirrored texture holds the part at the mirrored place.
  if (mirror & 1) src.x = sprite->width - src.x - src.w;
  // In a sprite 32 high, an 8 high part at y = 0 sits at 32 - 0 - 8 = 24 in the mirrored texture.
  if (mirror & 2) src.y = sprite->height - src.y - src.h;
  // The call to texture above has set up this entry, and uniform is set only when there are at
  // least four bytes, so p[0] to p[3] exist.
  if (!inside && level && m_sprites[sprite.get()].uniform) {
    const std::uint8_t* p = sprite->rgba.data();
    SDL_SetRenderDrawColor(
        m_renderer, static_cast<Uint8>(k.r * p[0] / 255), static_cast<Uint8>(k.g * p[1] / 255),
        static_cast<Uint8>(k.b * p[2] / 255), static_cast<Uint8>(k.a * p[3] / 255));
    // Cuts the fill to the view: x from -50 to 150 on a view 100 wide becomes 0 to 100. A picture
    // wholly outside ends with x0 >= x1 or y0 >= y1 and draws nothing.
    const float x0 = std::max(dst.x, 0.0f), x1 = std::min(dst.x + dst.w, m_size.x);
    const float y0 = std::max(dst.y, 0.0f), y1 = std::min(dst.y + dst.h, m_size.y);
    const SDL_FRect shown{x0, y0, x1 - x0, y1 - y0};
    if (x0 < x1 && y0 < y1) SDL_RenderFillRectF(m_renderer, &shown);
    return true;
  }
  // The texture is shared by all draws of the sprite, so the tint is set anew for each copy.
  SDL_SetTextureColorMod(tex, k.r, k.g, k.b);
  SDL_SetTextureAlphaMod(tex, k.a);
  if (level) {
    // On whole pixels, so tiles that share an edge leave no seam between them.
    const float left = std::round(dst.x), top = std::round(dst.y);
    // Edges are rounded, not the width: 10.4 to 20.6 becomes 10 to 21, and a neighbour starting at
    // 20.6 also starts at 21.
    dst = {left, top, std::round(dst.x + dst.w) - left, std::round(dst.y + dst.h) - top};
    SDL_RenderCopyF(m_renderer, tex, &src, &dst);
    return true;
  }
  // SDL turns clockwise for positive angles, while ex is measured with y up, so a quarter turn to
  // the left is -90.
  const double degrees = -std::atan2(ex.y, ex.x) * 57.29577951308232;
  SDL_RenderCopyExF(m_renderer, tex, &src, &dst, degrees, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
  return true;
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

// Replaces the current clip rather than narrowing it, so clips do not nest. The y edges swap roles
// because SDL counts from the top, and a reversed box gets size 0 instead of a negative one.
void Painter::clip(Vec2 min, Vec2 max) {
  const int x0 = static_cast<int>(std::lround(min.x)), x1 = static_cast<int>(std::lround(max.x));
  const int top = static_cast<int>(std::lround(sdlY(max.y)));
  const int bottom = static_cast<int>(std::lround(sdlY(min.y)));
  const SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  SDL_RenderSetClipRect(m_renderer, &r);
}

void Painter::unclip() { SDL_RenderSetClipRect(m_renderer, nullptr); }

void Painter::line(Vec2 a, Vec2 b, Color color) {
  const SDL_Color c = sdlColor(color);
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
  // SDL_ttf breaks only at newlines when the width is 0, which is what a box without width gets.
  const int wrap = std::max(0, static_cast<int>(max.x - min.x));
  const TextTexture* t = textTexture({text, pixelSize, wrap, align});
  if (!t) return;
  const float w = static_cast<float>(t->width), ht = static_cast<float>(t->height);
  // The alignment passed to SDL_ttf only arranges lines within the texture; this places the
  // texture itself in the box.
  const float x = h == HAlign::Left     ? min.x
                  : h == HAlign::Center ? (min.x + max.x - w) / 2
                                        : max.x - w;
  // The upper edge with y up: a box from 570 to 596 and text 20 high give (1166 + 20) / 2 = 593,
  // leaving 3 pixels above and below.
  const float top = v == VAlign::Top      ? max.y
                    : v == VAlign::Middle ? (min.y + max.y + ht) / 2
                                          : min.y + ht;
  const SDL_Color c = sdlColor(color);
  SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t->texture, c.a);
  const SDL_FRect dst{x, sdlY(top), w, ht};
  SDL_RenderCopyF(m_renderer, t->texture, nullptr, &dst);
}

// Clears the mark on texts used since the last call and destroys the others, so changing texts
// such as a frame time do not pile up. Two calls in a row would empty the cache.
void Painter::endFrame() {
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
