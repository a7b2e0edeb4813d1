/*
 * Plays the death of an orange slime in the real game content, from the big slime's split to the
 * end of both small ones, and counts the objects the deaths leave behind.
 */
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/enemies/enemy.hpp"
#include "tests/support/game_fixture.hpp"

namespace walkertest {
namespace {

// The shipped level 3, whose orange slime splits into the content's small slimes.
class LevelThreeSlime : public gftest::Game {
public:
  LevelThreeSlime() : gftest::Game(gf::Project::load(contentDir()), "level 3") {}
  void SetUp() override { frames(1); }
};

TEST_F(LevelThreeSlime, TheSmallSlimesBleedDieAndDropACoinEachWithoutSplittingAgain) {
  gf::LogCapture log;
  get<enemy>("Slime").TakeDamage(3);
  frames(1);
  const std::vector<gf::SceneObject*> small = named("SmallSlime");
  ASSERT_EQ(small.size(), 2u);
  frames(1); // their first frame fills their health
  // Counted after the big slime's death, so the differences below belong to the small ones alone.
  const std::size_t coins = named("Coin").size();
  const std::size_t blood = named("Blood").size();

  for (gf::SceneObject* s : small)
    s->getComponent<enemy>()->TakeDamage(1);
  // Checked before another frame runs, so the blood has to appear within the TakeDamage call
  // itself.
  EXPECT_EQ(named("Blood").size(), blood + 2);
  frames(5);
  EXPECT_TRUE(named("SmallSlime").empty());
  EXPECT_EQ(named("Coin").size(), coins + 2);
  EXPECT_EQ(named("DeathEffect").size(), 3u) << "the big slime's and one for each small one";
  for (const gf::LogCapture::Line& line : log.lines())
    EXPECT_NE(line.level, gf::LogLevel::Error) << line.text;
}

} // namespace
} // namespace walkertest
