#pragma once

#include <span>
#include <utility>

#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/slicing.hpp"
#include "engine/render/sprite.hpp"

namespace gf {

/// How an image shows only part of itself: not at all, a horizontal or vertical wipe, or a
/// clock-hand sweep.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
std::span<const std::pair<FillMethod, const char*>> enumNames(FillMethod);

/// A picture filling its element's rectangle (a plain rectangle of `color` without a sprite):
/// stretched, nine-sliced or tiled (`drawMode`). Disable the component to hide it.
class Image : public Component {
public:
  SpriteRef sprite;
  Color color = Color::white();
  /// Sliced and tiled images keep their border and tiles at `pixelScale` canvas units per
  /// sprite pixel whatever the rectangle's size.
  DrawMode drawMode = DrawMode::Simple;
  float pixelScale = 1;
  FillMethod fillMethod = FillMethod::None;
  /// Share shown, 0..1, when `fillMethod` is not None (Radial360 draws Simple only).
  float fillAmount = 1;
  /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  /// Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  /// Radial360 sweeps clockwise when true.
  bool fillClockwise = true;
  /// Pointers stop at this image (and go to the nearest element above it that takes them).
  bool raycastTarget = true;

  static void describe(Schema<Image>& s);

  /// An extra colour multiplied in when drawing; buttons set it for their states.
  Color tint() const { return m_tint; }
  void setTint(Color tint) { m_tint = tint; }
  /// Share of the alpha kept when drawing, 0..1, for an owner that fades a group of elements
  /// while others set their colours; not saved with the scene.
  float fade = 1;
  /// `color` times the tint, its alpha times `fade`.
  Color drawColor() const;

private:
  Color m_tint = Color::white();
};

} // namespace gf
