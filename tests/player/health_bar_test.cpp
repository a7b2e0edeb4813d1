/*
 * Checks the row of hearts against the character's health, and the restart of the level after a
 * death. The tests write health into the character, run a frame so that the bar picks it up, and
 * read the images back as a short string from row(). Restarts are recognised by a scene object
 * that is renamed beforehand and has its old name again once the level is loaded anew.
 */
#include <string>

#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/ui/image.hpp"
#include "game/player/PlayerHealthBar.hpp"
#include "tests/player/level_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace playertest {
namespace {

class HealthBar : public Level {
public:
  PlayerHealthBar& bar() { return *object("Canvas/Hearts").getComponent<PlayerHealthBar>(); }
  // Takes an index from 0, while the objects are numbered from 1.
  gf::Image& heart(int k) {
    return *object("Canvas/Hearts/Heart" + std::to_string(k + 1)).getComponent<gf::Image>();
  }
  /// One letter per heart image: F full, E empty, - hidden.
  std::string row() {
    std::string out;
    for (int k = 0; k < 5; ++k) {
      const gf::Image& h = heart(k);
      const bool full = h.sprite == bar().fullHeart;
      // Hidden is decided first, whatever the sprite. E stands for any sprite but the full one, so
      // a heart without a sprite also reads as E.
      out += !h.enabled() ? '-' : full ? 'F' : 'E';
    }
    return out;
  }
  /// The scene's marker: renamed in the running scene, back after a reload.
  bool reloaded() { return engine.find("Ground") != nullptr; }
};

using gftest::PrintTo;

struct RowCase {
  const char* name;
  float maxHealth;
  float health;
  const char* row;
};

class HeartRow : public HealthBar, public ::testing::WithParamInterface<RowCase> {};

TEST_P(HeartRow, ShowsFullWhileHealthExceedsTheIndex) {
  frames(1);
  hero().max_health = GetParam().maxHealth;
  hero().currentHealth = GetParam().health;
  frames(1);
  EXPECT_EQ(row(), GetParam().row);
  EXPECT_EQ(bar().numOfHearts, GetParam().maxHealth);
  EXPECT_EQ(bar().health, GetParam().health);
}

// The heart at index k is visible while k is below the maximum, and full while k is below the
// health. With a maximum of 4.5 the fifth heart, index 4, is visible; health 4 leaves it empty and
// 4.2 fills it. A maximum of 7 stops at the five images.
INSTANTIATE_TEST_SUITE_P(Cases, HeartRow,
                         ::testing::Values(RowCase{"whole", 4, 4, "FFFF-"},
                                           RowCase{"fraction", 4, 2.5f, "FFFE-"},
                                           RowCase{"halfHeartMore", 4.5f, 4, "FFFFE"},
                                           RowCase{"halfHeartMoreAbove", 4.5f, 4.2f, "FFFFF"},
                                           RowCase{"negative", 4, -1, "EEEE-"},
                                           RowCase{"moreThanImages", 7, 7, "FFFFF"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthBar, HeartsAreTheImagesInHierarchyOrder) {
  frames(1);
  ASSERT_EQ(bar().hearts.size(), 5u);
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(bar().hearts[k].get(), &heart(k));
}

TEST_F(HealthBar, DeathReloadsTheLevelEightTenthsOfASecondLater) {
  frames(1);
  object("Ground").setName("Marked");
  hero().currentHealth = 1;
  hero().playerTakeDamage(1);
  frames(1); // the character ends itself; the bar sees it dead and starts its restart
  ASSERT_EQ(engine.findPath("Player1"), nullptr);
  EXPECT_EQ(row(), "EEEE-") << "a destroyed character keeps its last health";
  // Counted once the restart is waiting. If the bar started another one on each frame that sees
  // the character dead, the count would grow.
  const std::size_t routines = engine.scenes().activeScene().routines().count();
  // A frame is 0.02 s, so 0.8 s is 40 frames. After 39 the level must still be the old one, and
  // the next frame brings the reload.
  frames(39);
  EXPECT_EQ(engine.scenes().activeScene().routines().count(), routines)
      << "one restart, not one a frame";
  EXPECT_FALSE(reloaded());
  frames(1); // 0.8 s after the first frame that saw it
  EXPECT_TRUE(reloaded());
  EXPECT_EQ(engine.scenes().activeSceneName(), sceneName("player", "level"));
  ASSERT_NE(engine.findPath("Player1"), nullptr);
  frames(1);
  EXPECT_EQ(hero().currentHealth, 4.0f);
}

TEST_F(HealthBar, WithoutItsCharacterTheBarDoesNothing) {
  bar().player = nullptr;
  frames(1);
  hero().currentHealth = 0;
  object("Ground").setName("Marked");
  // Longer than the 40 frames a restart takes, so one that had been started would have shown by
  // now.
  frames(60);
  EXPECT_EQ(heart(0).sprite, nullptr);
  EXPECT_FALSE(reloaded());
}

} // namespace
} // namespace playertest
