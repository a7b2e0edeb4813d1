#pragma once

#include "engine/animation/animation_target.hpp"
#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/slicing.hpp"
#include "engine/render/sprite.hpp"

namespace gf {

/// Draws a sprite at its object's full 2D placement: position, rotation about z, scale (a
/// negative scale or a half turn about y mirrors it). Sprites are drawn by `sortingOrder`, then
/// farther z first, then in hierarchy order.
class SpriteRenderer : public Component, public SpriteFrameTarget, public ColorTarget {
public:
  SpriteRef sprite;
  /// Multiplies the sprite's pixels; `color.a` is the opacity.
  Color color = Color::white();
  /// Mirrors the sprite about its pivot's vertical line.
  bool flipX = false;
  bool flipY = false;
  /// Higher numbers are drawn later (on top).
  int sortingOrder = 0;
  /// Simple draws the sprite at its own size; Sliced and Tiled fill `size` with it.
  DrawMode drawMode = DrawMode::Simple;
  /// The drawn size in world units (before the object's scale) when sliced or tiled.
  Vec2 size{1, 1};

  static void describe(Schema<SpriteRenderer>& s);

  /// Shows the sprite recipe `frame` (an animation clip's sprite track); throws `LoadError`
  /// when there is no such recipe.
  void setSpriteFrame(const std::string& frame) override;
  /// Sets `color` (an animation clip's colour track).
  void setAnimatedColor(const Color& c) override { color = c; }

  /// The drawn size in world units before the object's scale.
  Vec2 drawSize() const;
  /// The four corners (bottom-left, bottom-right, top-right, top-left of the unflipped sprite)
  /// in world space, or false when there is no sprite.
  bool worldCorners(Vec2 out[4]) const;

  /// One textured quad of the drawing, flips applied.
  struct Piece {
    Vec2 corners[4]; // world space, as `worldCorners`
    Vec2 uvMin, uvMax;
  };
  /// The quads that draw the sprite: one for Simple, the slices or tiles otherwise.
  std::vector<Piece> worldPieces() const;
};

} // namespace gf
