#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"

namespace gf {

/// How a sprite fills a size of its own: stretched whole (Simple), nine-sliced with its border
/// corners kept and its edges and middle stretched (Sliced), or repeated at its pixel size
/// (Tiled: the whole sprite without a border; with a border its corners stay, its edges repeat
/// along the sides and its middle fills the inside, so a 3 by 3 tile sheet draws a ground box
/// with the right corner, edge and fill tiles).
enum class DrawMode { Simple, Sliced, Tiled };
std::span<const std::pair<DrawMode, const char*>> enumNames(DrawMode);

/// One rectangle of a sliced or tiled drawing: `min`..`max` measured from the bottom-left
/// corner of the drawn area, showing `uvMin`..`uvMax` of the sprite (v from its top row, so
/// `uvMin.y` is the piece's top edge).
struct SlicePiece {
  Vec2 min, max;
  Vec2 uvMin, uvMax;
};

/// The most pieces along one side of a tiled drawing; beyond it the tiles stretch to fit.
constexpr int kMaxTilesPerSide = 256;

/// The pieces that draw `sprite` over `size` (in any unit), one sprite pixel being `unit` of it.
/// Corners wider than the area shrink to share it. A tiled middle cut at the far edges shows
/// the part of its tile that fits. Nothing for an empty area.
std::vector<SlicePiece> slicePieces(const Sprite& sprite, DrawMode mode, Vec2 size, float unit);

} // namespace gf
