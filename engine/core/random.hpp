#pragma once

#include <cstdint>
#include <random>

namespace gf {

/// Seeded uniform random numbers. The same seed gives the same sequence on every machine:
/// the distributions are computed here, not by the standard library's unspecified ones.
class Random {
public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  void setSeed(std::uint64_t seed) { m_engine.seed(seed); }

  /// Uniform integer in [min, max); returns min when max <= min.
  int range(int min, int max);
  /// Uniform float in [min, max], both ends included; the arguments may come in either order.
  float range(float min, float max);
  /// Uniform float in [0, 1].
  float value() { return range(0.0f, 1.0f); }

private:
  std::mt19937_64 m_engine;
};

} // namespace gf
