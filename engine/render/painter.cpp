#include "engine/render/painter.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.hpp"

namespace gf {
namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

} // namespace

Painter::Painter(SDL_Renderer* renderer, Vec2 size) : m_renderer(renderer), m_size(size) {
  m_ttf = TTF_Init() == 0;
  if (!m_ttf) Log::error(std::string("text is not drawn: ") + TTF_GetError());
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() {
  for (auto& [key, t] : m_sprites)
    SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : m_texts)
    SDL_DestroyTexture(t.texture);
  for (auto& [size, f] : m_fonts)
    TTF_CloseFont(f);
  if (m_ttf) TTF_Quit();
}

void Painter::clear(Color color) {
  const SDL_Color c = sdlColor(color);
  SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
  SDL_RenderClear(m_renderer);
}

SDL_Texture* Painter::texture(const SpriteRef& sprite) {
  // A sprite's address may be reused once it is gone, so the entry checks it is the same one.
  SpriteTexture& entry = m_sprites[sprite.get()];
  if (entry.texture && entry.sprite.lock() == sprite) return entry.texture;
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  entry = {sprite, SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     sprite->width, sprite->height)};
  if (!entry.texture) return nullptr;
  SDL_UpdateTexture(entry.texture, nullptr, sprite->rgba.data(), sprite->width * 4);
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeNearest);
  return entry.texture;
}

void Painter::triangles(const std::vector<Vertex>& vertices, const SpriteRef& sprite) {
  if (vertices.empty()) return;
  std::vector<SDL_Vertex> out;
  out.reserve(vertices.size());
  for (const Vertex& v : vertices)
    out.push_back({{v.position.x, sdlY(v.position.y)}, sdlColor(v.color), {v.uv.x, v.uv.y}});
  SDL_Texture* tex = sprite ? texture(sprite) : nullptr;
  SDL_RenderGeometry(m_renderer, tex, out.data(), static_cast<int>(out.size()), nullptr, 0);
}

bool Painter::copyRect(const Vec2 c[4], Color color, const SpriteRef& sprite, Vec2 uvMin,
                       Vec2 uvMax) {
  auto whole = [](float v) { return v == 0.0f || v == 1.0f; };
  if (!whole(uvMin.x) || !whole(uvMin.y) || !whole(uvMax.x) || !whole(uvMax.y)) return false;
  if (uvMin.x == uvMax.x || uvMin.y == uvMax.y) return false;
  const Vec2 ex = c[1] - c[0], ey = c[3] - c[0];
  const float w = ex.length(), h = ey.length();
  if (w < 1e-4f || h < 1e-4f || std::abs(Vec2::dot(ex, ey)) > 1e-3f * w * h) return false;
  SDL_Texture* tex = texture(sprite);
  if (!tex) return true;
  // Flip in the sprite's own frame first, then turn; a mirrored frame is a vertical flip.
  const bool mirrored = ex.x * ey.y - ex.y * ey.x < 0;
  int flip = SDL_FLIP_NONE;
  if (uvMin.x > uvMax.x) flip ^= SDL_FLIP_HORIZONTAL;
  if ((uvMin.y > uvMax.y) != mirrored) flip ^= SDL_FLIP_VERTICAL;
  const Vec2 centre = (c[0] + c[2]) / 2;
  const SDL_FRect dst{centre.x - w / 2, sdlY(centre.y) - h / 2, w, h};
  const double degrees = -std::atan2(ex.y, ex.x) * 57.29577951308232;
  const SDL_Color k = sdlColor(color);
  SDL_SetTextureColorMod(tex, k.r, k.g, k.b);
  SDL_SetTextureAlphaMod(tex, k.a);
  SDL_RenderCopyExF(m_renderer, tex, nullptr, &dst, degrees, nullptr,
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
  triangles({bl, br, tr, bl, tr, tl}, sprite);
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
  SDL_RenderSetClipRect(m_renderer, &r);
}

void Painter::unclip() { SDL_RenderSetClipRect(m_renderer, nullptr); }

void Painter::line(Vec2 a, Vec2 b, Color color) {
  const SDL_Color c = sdlColor(color);
  SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderDrawLineF(m_renderer, a.x, sdlY(a.y), b.x, sdlY(b.y));
}

TTF_Font* Painter::font(int pixelSize) {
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
    it->second.used = true;
    return &it->second;
  }
  const auto& [string, size, wrap, align] = key;
  TTF_Font* f = font(size);
  if (!f) return nullptr;
  TTF_SetFontWrappedAlign(f, align);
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
  SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t->texture, c.a);
  const SDL_FRect dst{x, sdlY(top), w, ht};
  SDL_RenderCopyF(m_renderer, t->texture, nullptr, &dst);
}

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
