#include "engine/render/slicing.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace gf {
namespace {

/// A stretch of one axis: where it is drawn and which sprite pixels (from the low end) it shows.
struct Span {
  float from, to;
  float pixelFrom, pixelTo;
};

/// The spans of one axis of `pixels` sprite pixels with borders `low` and `high`, drawn over
/// `length`.
/// With `alike` (every step of the middle shows the same pixels) a tiled middle is one
/// stretched piece: it looks the same and draws as one.
std::vector<Span> axisSpans(int pixels, int low, int high, float length, float unit, DrawMode mode,
                            bool alike) {
  std::vector<Span> out;
  if (mode == DrawMode::Simple || length <= 0) {
    if (length > 0) out.push_back({0, length, 0, static_cast<float>(pixels)});
    return out;
  }
  float lo = low * unit, hi = high * unit;
  if (lo + hi > length) { // corners share the area
    const float k = length / (lo + hi);
    lo *= k;
    hi *= k;
  }
  const float middleFrom = static_cast<float>(low), middleTo = static_cast<float>(pixels - high);
  if (lo > 0) out.push_back({0, lo, 0, middleFrom});
  const float inside = length - lo - hi;
  const float tile = (middleTo - middleFrom) * unit;
  if (inside > 0 && tile > 0) {
    if (mode == DrawMode::Sliced || alike || inside / tile > kMaxTilesPerSide) {
      out.push_back({lo, lo + inside, middleFrom, middleTo});
    } else {
      for (float at = lo; at < lo + inside - 1e-4f * tile; at += tile) {
        const float end = std::min(at + tile, lo + inside);
        out.push_back({at, end, middleFrom, middleFrom + (end - at) / unit});
      }
    }
  }
  if (hi > 0) out.push_back({length - hi, length, middleTo, static_cast<float>(pixels)});
  return out;
}

/// The pixel at column `x`, row `y` from the top.
const std::uint8_t* at(const Sprite& s, int x, int y) {
  return &s.rgba[(static_cast<std::size_t>(y) * s.width + x) * 4];
}

bool hasPixels(const Sprite& s) {
  return s.width > 0 && s.rgba.size() == static_cast<std::size_t>(s.width) * s.height * 4;
}

/// Every column of the middle (between the left and right borders) is the same in each row.
bool middleColumnsAlike(const Sprite& s) {
  if (!hasPixels(s)) return false;
  for (int y = 0; y < s.height; ++y)
    for (int x = s.border.left + 1; x < s.width - s.border.right; ++x)
      if (!std::equal(at(s, x, y), at(s, x, y) + 4, at(s, s.border.left, y))) return false;
  return true;
}

/// Every row of the middle (between the top and bottom borders) is the same.
bool middleRowsAlike(const Sprite& s) {
  if (!hasPixels(s)) return false;
  const std::size_t row = static_cast<std::size_t>(s.width) * 4;
  for (int y = s.border.top + 1; y < s.height - s.border.bottom; ++y)
    if (!std::equal(at(s, 0, y), at(s, 0, y) + row, at(s, 0, s.border.top))) return false;
  return true;
}

} // namespace

std::span<const std::pair<DrawMode, const char*>> enumNames(DrawMode) {
  static constexpr std::array<std::pair<DrawMode, const char*>, 3> kNames = {{
      {DrawMode::Simple, "Simple"},
      {DrawMode::Sliced, "Sliced"},
      {DrawMode::Tiled, "Tiled"},
  }};
  return kNames;
}

std::vector<SlicePiece> slicePieces(const Sprite& sprite, DrawMode mode, Vec2 size, float unit) {
  std::vector<SlicePiece> out;
  if (!(unit > 0)) return out;
  const Sprite::Border& b = sprite.border;
  const bool tiled = mode == DrawMode::Tiled;
  const std::vector<Span> xs = axisSpans(sprite.width, b.left, b.right, size.x, unit, mode,
                                         tiled && middleColumnsAlike(sprite));
  const std::vector<Span> ys = axisSpans(sprite.height, b.bottom, b.top, size.y, unit, mode,
                                         tiled && middleRowsAlike(sprite));
  const float w = static_cast<float>(sprite.width), h = static_cast<float>(sprite.height);
  for (const Span& y : ys)
    for (const Span& x : xs)
      out.push_back({{x.from, y.from},
                     {x.to, y.to},
                     {x.pixelFrom / w, 1 - y.pixelTo / h},
                     {x.pixelTo / w, 1 - y.pixelFrom / h}});
  return out;
}

} // namespace gf
