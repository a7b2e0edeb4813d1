#pragma once

#include <string>
#include <string_view>

namespace gf {
class Prefs;
}

/// The keys the game keeps in the preferences store, and the defaults their readers pass.
/// Every reader and writer names its key through these constants, so a key is spelt once.
namespace progress {

/// Gold owned over all levels, less what the shop took (int).
inline constexpr const char* kGoldCount = "GoldCount";
/// The highest build index of a level completed so far (int).
inline constexpr const char* kUnlockedLvls = "UnlockedLvls";
/// The character's maximum health in hearts (float).
inline constexpr const char* kPlayerHealth = "PlayerHealth";
/// 1 once the triple jump was bought (int).
inline constexpr const char* kCanJumpTrice = "canJumpTrice";
/// Most bullets the player may hold (int).
inline constexpr const char* kMaxBullets = "maxBullets";
/// Bullet slots the bullet row shows (int).
inline constexpr const char* kNumOfBullets = "numOfBullets";
/// Appended to a shop button's object name to form its bought-mark key (int, 1 = bought).
inline constexpr const char* kDisabledSuffix = "_disabled";

inline constexpr int kGoldCountDefault = 0;
/// What both readers of the mark pass: the level-select menu and the exit door.
inline constexpr int kUnlockedLvlsDefault = 0;
inline constexpr float kPlayerHealthDefault = 4.0f;
inline constexpr int kCanJumpTriceDefault = 0;
inline constexpr int kMaxBulletsDefault = 3;
inline constexpr int kNumOfBulletsDefault = 3;

/// The stored "PlayerHealth", or the default 4 when it is absent. A stored value that is not a
/// positive number (0 or less, not finite, or of another type) counts as absent, with a warning
/// naming the key: a character that starts dead would die on every reload.
float storedPlayerHealth(const gf::Prefs& prefs);

/// Keys of our own beside the game's: the player's settings, written by `settingsMenu`. They
/// are stored with the progress, so "New game" erases them too; the settings panel writes the
/// settings in force back right after it (docs/settings.md).
/// Music bus volume, 0..1 (float).
inline constexpr const char* kMusicVolume = "Settings.MusicVolume";
/// Effects bus volume, 0..1 (float).
inline constexpr const char* kEffectsVolume = "Settings.EffectsVolume";
/// 1 for full screen on the desktop, 0 for a window (int); absent: as the command line says.
inline constexpr const char* kFullScreen = "Settings.FullScreen";

inline constexpr float kMusicVolumeDefault = 0.8f;
inline constexpr float kEffectsVolumeDefault = 1.0f;

/// The bought-mark key of the shop button whose scene object is named `buttonName`.
std::string boughtMarkKey(std::string_view buttonName);

/// The exit door's write of the unlocked-level mark: raises "UnlockedLvls" to `buildIndex` when
/// that is greater than the stored mark (absent counts as 0), and leaves it otherwise. Does not
/// save; the next save of any writer commits it.
void recordLevelCompleted(gf::Prefs& prefs, int buildIndex);

} // namespace progress
