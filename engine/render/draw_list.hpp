#pragma once

#include <optional>
#include <vector>

#include <SDL_render.h>

namespace gf {

/// The fills and rectangle copies drawn into one SDL renderer. Held back (`deferred`) they are
/// drawn in order at `flush`, each without the rows that later pieces drawn without blending
/// cover across its width, so a view's clear, a sky and the far layers are not painted only to
/// be painted over. Anything else drawn into the renderer must `flush` first, and the textures
/// of held-back copies must live until then.
class DrawList {
public:
  /// `renderer` stays owned by the caller; `deferred` holds pieces back until `flush` (else
  /// each is drawn at once).
  DrawList(SDL_Renderer* renderer, bool deferred);

  /// The size of the target in pixels.
  void setView(int width, int height);
  /// The whole target in `color` (opaque), clip or not.
  void clear(SDL_Color color);
  /// `rect` in `color`: replacing what is below when opaque, blended over it otherwise.
  void fill(const SDL_Rect& rect, SDL_Color color);
  /// `src` of `texture` onto `dst` with the tint `mod`, replacing or blending.
  void copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod,
            SDL_BlendMode blend);
  /// Limits drawing to `rect` (nullptr: the whole target).
  void clip(const SDL_Rect* rect);
  /// Draws what was held back.
  void flush();

private:
  struct Piece {
    SDL_Texture* texture; // nullptr: a fill
    SDL_Rect src, dst;
    SDL_Color color; // a fill's colour, a copy's tint
    SDL_BlendMode blend;
    int firstBand = 0, bands = 0; // the rows of `dst` left to draw, in `m_bands`
  };
  struct Band {
    int from, to;
  };

  void record(const Piece& piece);
  void draw(const Piece& piece, const SDL_Rect& dst) const;
  /// What `dst` touches of the target within the clip.
  SDL_Rect shown(const SDL_Rect& dst) const;
  /// Finds the rows of `piece` that no later replacing piece covers, then adds its own cover.
  void findBands(Piece& piece);

  SDL_Renderer* m_renderer;
  bool m_deferred;
  int m_width = 0, m_height = 0;
  std::optional<SDL_Rect> m_clip;
  std::vector<Piece> m_pieces;
  std::vector<Band> m_bands;
  // Per row of the target, the span [from, to) of columns covered by replacing pieces drawn later.
  std::vector<int> m_coverFrom, m_coverTo;
};

} // namespace gf
