#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"

namespace gf {

class Engine;

/// An image in memory, made from a recipe under content/sprites/ (docs/sprite-format.md) or in
/// code. Pixels are straight-alpha RGBA, rows from the top. Sprites never change once made;
/// backends turn them into textures on first use.
struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba; // width * height * 4 bytes
  /// How many sprite pixels make one world unit.
  float pixelsPerUnit = 16;
  /// The point the sprite is placed by, in 0..1 of its size from the bottom-left corner.
  Vec2 pivot{0.5f, 0.5f};
  /// The fixed edges of a sliced or tiled sprite, in pixels: corners keep their size, edges and
  /// the middle stretch or repeat (see `DrawMode`). All 0: no border.
  struct Border {
    int left = 0, top = 0, right = 0, bottom = 0;
  } border;

  /// Size in world units.
  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
  /// The colour of pixel (x, y), y counted from the top row.
  Color pixel(int x, int y) const;
};

using SpriteRef = std::shared_ptr<const Sprite>;

/// Turns the recipe JSON `j` into a sprite named `name`. Throws `LoadError` naming `file` and the
/// JSON pointer of the bad part (with the column for a bad grid character).
SpriteRef buildSprite(const json& j, const std::string& name, const std::string& file);

/// The sprites of every project, cached by recipe file: each recipe is read once per process.
class SpriteLibrary {
public:
  /// The sprite of recipe `name` (a file `<name>.json` in `dir`; names may hold '/' for
  /// sub-folders). Throws `LoadError` for a missing or bad recipe; failures are not cached.
  static SpriteRef load(const std::filesystem::path& dir, const std::string& name);
  /// The sprite `name` of `engine`'s project: a sprite added with `add`, else the recipe in
  /// `<content>/sprites/`.
  static SpriteRef get(const Engine& engine, const std::string& name);
  /// Makes `sprite` known by its name to every `get` (sprites made in code, tests).
  static void add(SpriteRef sprite);
};

/// A sprite field holds the recipe name, or null for no sprite.
template <> struct FieldTraits<SpriteRef> {
  static constexpr const char* kind = "sprite";
  static void read(const json& j, SpriteRef& v, LoadContext& ctx);
  static json write(const SpriteRef& v, DumpContext&) { return v ? json(v->name) : json(nullptr); }
};

} // namespace gf
