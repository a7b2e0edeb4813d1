#pragma once

#include <cstdint>

namespace gf {

/// A set of layers 0..31, one bit each.
struct LayerMask {
  std::uint32_t bits = 0;

  static constexpr LayerMask all() { return {0xffffffffu}; }
  static constexpr LayerMask of(int layer) { return {1u << layer}; }
  constexpr bool contains(int layer) const {
    return layer >= 0 && layer < 32 && (bits >> layer & 1u) != 0;
  }
  constexpr bool operator==(const LayerMask&) const = default;
};

} // namespace gf
