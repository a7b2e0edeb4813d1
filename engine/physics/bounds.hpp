#pragma once

#include <algorithm>

#include "engine/core/math.hpp"

namespace gf {

/// An axis-aligned box in world units.
struct Bounds {
  Vec2 center;
  Vec2 size;

  /// The box from corner `min` to corner `max`.
  static Bounds fromMinMax(Vec2 min, Vec2 max) { return {(min + max) * 0.5f, max - min}; }
  /// Half the size.
  Vec2 extents() const { return size * 0.5f; }
  /// The lower-left corner.
  Vec2 min() const { return center - extents(); }
  /// The upper-right corner.
  Vec2 max() const { return center + extents(); }
  /// True when `p` is inside or on the edge.
  bool contains(Vec2 p) const {
    const Vec2 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
  }
  /// The smallest box holding both.
  Bounds merged(const Bounds& o) const {
    const Vec2 lo{std::min(min().x, o.min().x), std::min(min().y, o.min().y)};
    const Vec2 hi{std::max(max().x, o.max().x), std::max(max().y, o.max().y)};
    return fromMinMax(lo, hi);
  }
};

} // namespace gf
