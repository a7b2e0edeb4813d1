#include "game/progress/saved_progress.hpp"

#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"

namespace progress {

float storedPlayerHealth(const gf::Prefs& prefs) {
  if (!prefs.hasKey(kPlayerHealth)) return kPlayerHealthDefault;
  // A value of another type reads as the fallback, NaN, and is refused with the rest.
  const float stored = prefs.getFloat(kPlayerHealth, std::numeric_limits<float>::quiet_NaN());
  if (std::isfinite(stored) && stored > 0) return stored;
  std::string line = "saved \"";
  line.append(kPlayerHealth)
      .append("\" is not a positive number; the character starts with the default ")
      .append(std::to_string(static_cast<int>(kPlayerHealthDefault)))
      .append(" hearts");
  gf::Log::warning(line);
  return kPlayerHealthDefault;
}

std::string boughtMarkKey(std::string_view buttonName) {
  return std::string(buttonName) + kDisabledSuffix;
}

void recordLevelCompleted(gf::Prefs& prefs, int buildIndex) {
  // An absent mark reads as 0, as the level-select menu reads it: completing the first level
  // (build index 1) on a fresh install then writes 1 and unlocks the second one.
  if (buildIndex > prefs.getInt(kUnlockedLvls, kUnlockedLvlsDefault))
    prefs.setInt(kUnlockedLvls, buildIndex);
}

} // namespace progress
