#include "engine/core/random.hpp"

namespace gf {

int Random::range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do r = m_engine();
  while (r >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float Random::range(float min, float max) {
  // 24 random bits over 2^24 steps, so both 0 and 1 are reachable.
  constexpr std::uint64_t kSteps = 1u << 24;
  const float t = static_cast<float>(m_engine() % (kSteps + 1)) / static_cast<float>(kSteps);
  return min + (max - min) * t;
}

} // namespace gf
