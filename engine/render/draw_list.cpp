/*
 * Queues fills and texture copies, and at flush leaves out rows that later opaque pieces would
 * hide. In deferred mode, record stores each piece; flush walks them from last to first to find
 * the visible row bands, then draws those bands from first to last, so the painting order is kept.
 * In immediate mode, record draws at once and the queue stays empty. The view size and clip apply
 * to the whole queue, so changing either flushes first.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>

namespace gf {

DrawList::DrawList(SDL_Renderer* renderer, bool deferred)
    : m_renderer(renderer), m_deferred(deferred) {}

void DrawList::setView(int width, int height) {
  flush();
  m_width = width;
  m_height = height;
}

void DrawList::clear(SDL_Color color) {
  // A clear is a replacing fill of the view when that is the whole target and nothing clips.
  int w = 0, h = 0;
  if (m_deferred && !m_clip && SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0 && w == m_width &&
      h == m_height)
    return record(
        {nullptr, {}, {0, 0, w, h}, {color.r, color.g, color.b, 255}, SDL_BLENDMODE_NONE});
  flush();
  SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, 255);
  SDL_RenderClear(m_renderer);
}

void DrawList::fill(const SDL_Rect& rect, SDL_Color color) {
  record({nullptr, {}, rect, color, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND});
}

void DrawList::copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod,
                    SDL_BlendMode blend) {
  record({texture, src, dst, mod, blend});
}

void DrawList::clip(const SDL_Rect* rect) {
  // Held pieces carry no clip of their own, so they must be drawn while the old one is still set.
  flush();
  m_clip = rect ? std::optional<SDL_Rect>(*rect) : std::nullopt;
  SDL_RenderSetClipRect(m_renderer, rect);
}

void DrawList::record(const Piece& piece) {
  if (m_deferred)
    m_pieces.push_back(piece);
  else
    draw(piece, piece.dst);
}

void DrawList::draw(const Piece& piece, const SDL_Rect& dst) const {
  const SDL_Color c = piece.color;
  if (!piece.texture) {
    SDL_SetRenderDrawBlendMode(m_renderer, piece.blend);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(m_renderer, &dst);
    // The painter's lines set only a colour, so blending has to be back on after a replacing fill.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    return;
  }
  // Rows of an unscaled copy are the same rows of its source.
  SDL_Rect src = piece.src;
  // A piece at y 10, 20 rows high, drawn as band 15 to 25 skips 5 source rows and keeps 10. A
  // scaled piece arrives whole, so nothing shifts.
  src.y += dst.y - piece.dst.y;
  src.h -= piece.dst.h - dst.h;
  SDL_SetTextureColorMod(piece.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(piece.texture, c.a);
  SDL_SetTextureBlendMode(piece.texture, piece.blend);
  SDL_RenderCopy(m_renderer, piece.texture, &src, &dst);
}

SDL_Rect DrawList::shown(const SDL_Rect& dst) const {
  SDL_Rect bounds{0, 0, m_width, m_height};
  if (m_clip && !SDL_IntersectRect(&bounds, &*m_clip, &bounds)) return {};
  SDL_Rect out;
  return SDL_IntersectRect(&dst, &bounds, &out) ? out : SDL_Rect{};
}

void DrawList::findBands(Piece& piece) {
  piece.firstBand = static_cast<int>(m_bands.size());
  piece.bands = 0;
  const SDL_Rect area = shown(piece.dst);
  if (area.w <= 0 || area.h <= 0) return;
  const int left = area.x, right = area.x + area.w, bottom = area.y + area.h;
  // Flush goes backwards, so the spans hold only the cover of later pieces.
  auto covered = [&](int row) { return m_coverFrom[row] <= left && right <= m_coverTo[row]; };
  for (int row = area.y; row < bottom;) {
    if (covered(row)) {
      ++row;
      continue;
    }
    int end = row + 1;
    while (end < bottom && !covered(end))
      ++end;
    m_bands.push_back({row, end});
    ++piece.bands;
    row = end;
  }
  // A scaled copy cut into rows could round its source rows otherwise: it is drawn whole or not.
  const bool scaled = piece.texture && (piece.src.w != piece.dst.w || piece.src.h != piece.dst.h);
  if (scaled && piece.bands > 0) {
    // This piece's bands are the last in the list, so cutting back to its first drops only them.
    m_bands.resize(piece.firstBand);
    m_bands.push_back({piece.dst.y, piece.dst.y + piece.dst.h});
    piece.bands = 1;
  }
  if (piece.blend != SDL_BLENDMODE_NONE) return;
  // Each row keeps one covered span: this piece's joined to it when they touch, else the wider.
  for (int row = area.y; row < bottom; ++row) {
    int& from = m_coverFrom[row];
    int& to = m_coverTo[row];
    // Spans [0, 10) and [10, 20) join into [0, 20). With a gap between them, joining would claim
    // uncovered columns and hide visible pixels, so one span is dropped, which only costs some
    // overdraw.
    if (left <= to && right >= from) {
      from = std::min(from, left);
      to = std::max(to, right);
    } else if (right - left > to - from) {
      from = left;
      to = right;
    }
  }
}

void DrawList::flush() {
  if (m_pieces.empty()) return;
  // Every row starts with the empty span [0, 0), which covers no piece.
  m_coverFrom.assign(static_cast<std::size_t>(m_height), 0);
  m_coverTo.assign(static_cast<std::size_t>(m_height), 0);
  m_bands.clear();
  for (auto it = m_pieces.rbegin(); it != m_pieces.rend(); ++it)
    findBands(*it);
  for (const Piece& piece : m_pieces)
    for (int i = 0; i < piece.bands; ++i) {
      const Band& band = m_bands[static_cast<std::size_t>(piece.firstBand + i)];
      SDL_Rect dst = piece.dst;
      dst.y = band.from;
      dst.h = band.to - band.from;
      draw(piece, dst);
    }
  m_pieces.clear();
}

} // namespace gf
