#include "game/progress/saved_progress.hpp"

#include "engine/core/prefs.hpp"

namespace progress {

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
