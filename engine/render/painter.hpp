#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"

struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
typedef struct _TTF_Font TTF_Font;

namespace gf {

class DrawList;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

/// Draws into one SDL renderer in screen space: pixels of the logical view, origin bottom-left,
/// y up. Keeps the textures of the sprites and texts it drew; the window and the offscreen
/// backend both draw through it, so screenshots show what the window shows.
class Painter {
public:
  /// The font that text is drawn with (Debian's fonts-dejavu-core).
  static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  /// `renderer` stays owned by the caller and must outlive the painter; `size` is the logical
  /// view in pixels. Textures are made in `textureFormat`, an SDL pixel format with alpha (0:
  /// the sprites' own RGBA bytes): in the order of the target's pixels, the software blitter
  /// copies and blends without converting.
  Painter(SDL_Renderer* renderer, Vec2 size, std::uint32_t textureFormat = 0);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  Vec2 size() const { return m_size; }
  /// Changes the logical view drawn into (the window's view followed its new size).
  void setSize(Vec2 size);
  /// The name of the SDL renderer drawn through ("software", "opengl", ...).
  std::string rendererName() const;

  struct Vertex {
    Vec2 position; // screen pixels
    Color color;
    Vec2 uv; // 0..1 across the sprite, v from its top row
  };

  void clear(Color color);
  /// Triangles, three vertices each, textured with `sprite` when it is set.
  void triangles(std::span<const Vertex> vertices, const SpriteRef& sprite = nullptr);
  /// A quad from corners in order bottom-left, bottom-right, top-right, top-left, showing the
  /// part `uvMin`..`uvMax` of `sprite` (or a plain colour). A part bounded by whole sprite
  /// pixels (the whole sprite, a tile, a slice; swapped to flip) on a rotated or mirrored
  /// rectangle is copied exactly; anything else goes through triangles. An upright or
  /// half-turned copy is a plain scaled copy of a mirrored texture kept beside the sprite's own,
  /// so it allocates nothing and costs only the pixels inside the view; it lands on whole
  /// pixels.
  void quad(const Vec2 corners[4], Color color, const SpriteRef& sprite, Vec2 uvMin = {0, 0},
            Vec2 uvMax = {1, 1});
  void fillRect(Vec2 min, Vec2 max, Color color);
  /// Limits drawing to the pixels of `min`..`max` until `unclip`.
  void clip(Vec2 min, Vec2 max);
  void unclip();
  void line(Vec2 a, Vec2 b, Color color);
  /// `text` in `rect` (`min`..`max`), wrapped at the rect's width, at `pixelSize`.
  void text(const std::string& text, int pixelSize, Color color, Vec2 min, Vec2 max, HAlign h,
            VAlign v);
  /// Draws what is held back: on the software renderer fills and rectangle copies wait for the
  /// end of the frame, so that what later pieces paint over is not drawn (`DrawList`).
  void flush();
  /// Draws what is held back, then frees text and scaled textures not drawn since the last call.
  void endFrame();

private:
  struct SpriteTexture {
    std::weak_ptr<const Sprite> sprite;
    SDL_Texture* textures[4] = {}; // by mirroring: bit 0 left-right, bit 1 top-bottom
    bool uniform = false;          // every pixel the same (a fade): drawn as a fill
    bool opaque = false;           // no pixel lets anything through
  };
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool used = true;
  };
  using TextKey = std::tuple<std::string, int, int, int>; // text, size, wrap width, alignment
  /// What a row of a texture hides of what is below it.
  enum class RowCover : std::uint8_t { Nothing, Part, All };
  struct ScaledTexture {
    std::weak_ptr<const Sprite> sprite;
    SDL_Texture* texture = nullptr;
    std::vector<RowCover> rows; // from the top
    bool used = true;
  };
  // sprite, mirroring, the part (x, y, width, height), the size it is scaled to, the tint
  using ScaledKey = std::tuple<const Sprite*, int, int, int, int, int, int, int, std::uint32_t>;

  /// The sprite's entry, made anew when the address now holds another sprite.
  SpriteTexture& entry(const SpriteRef& sprite);
  SDL_Texture* texture(const SpriteRef& sprite, int mirror = 0);
  /// A texture of the RGBA pixels `rgba`, made in the painter's texture format.
  SDL_Texture* upload(const std::vector<std::uint8_t>& rgba, int width, int height);
  bool copyRect(const Vec2 corners[4], Color color, const SpriteRef& sprite, Vec2 uvMin,
                Vec2 uvMax);
  /// The part `src` of the mirrored texture `mirror` of `sprite` scaled to `width` x `height`
  /// and tinted, kept while it is drawn every frame.
  const ScaledTexture* scaledTexture(const SpriteRef& sprite, int mirror, const SDL_Rect& src,
                                     int width, int height, SDL_Color tint);
  /// Copies `src` of `tex` scaled onto `dst` (SDL's y down) tinted with `tint`, replacing what
  /// is below when `opaque`, only what shows in the view.
  void copyVisible(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color tint,
                   bool opaque);
  /// Fills what shows of `rect` (SDL's y down), replacing what is below when opaque.
  void fill(const SDL_Rect& rect, SDL_Color color);
  TTF_Font* font(int pixelSize);
  const TextTexture* textTexture(const TextKey& key);
  float sdlY(float y) const { return m_size.y - y; }

  SDL_Renderer* m_renderer;
  Vec2 m_size;
  bool m_ttf = false;
  bool m_fontMissing = false;
  std::uint32_t m_textureFormat;
  bool m_software = false; // SDL's software renderer: scaled see-through copies are costly
  std::unique_ptr<DrawList> m_list;
  std::map<const Sprite*, SpriteTexture> m_sprites;
  std::map<int, TTF_Font*> m_fonts;
  std::map<TextKey, TextTexture> m_texts;
  std::map<ScaledKey, ScaledTexture> m_scaled;
  std::vector<SDL_Vertex> m_vertices; // reused by `triangles`
};

} // namespace gf
