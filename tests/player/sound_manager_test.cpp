/*
 * Checks that a single sound holder survives scene loads and how its play calls behave.
 */
#include "game/sound/soundManager.hpp"
#include "tests/player/level_fixture.hpp"

namespace playertest {
namespace {

using SoundHolder = Level;

TEST_F(SoundHolder, TheFirstHolderIsKeptAcrossLoadsAndLaterOnesRemoveThemselves) {
  frames(1);
  soundManager* first = soundManager::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&first->scene(), &engine.persistentScene());
  engine.scenes().loadScene(engine.scenes().activeSceneBuildIndex());
  // The reloaded scene brings a holder of its own, which has to be gone after these frames while
  // the first lives on in the persistent scene.
  frames(2);
  EXPECT_EQ(soundManager::instance.get(), first);
  EXPECT_EQ(engine.findObjectsOfType<soundManager>().size(), 1u);
}

TEST_F(SoundHolder, PlayingRestartsASoundThatIsPlaying) {
  frames(1);
  soundManager& holder = *soundManager::instance;
  holder.PlayDeathSound();
  // This is 0.4 s of playing, so a lower time after the second call shows a restart.
  frames(20);
  const float later = holder.deathSound->time();
  ASSERT_GT(later, 0.3f);
  holder.PlayDeathSound();
  EXPECT_LT(holder.deathSound->time(), later);
  EXPECT_TRUE(holder.deathSound->isPlaying());
}

TEST_F(SoundHolder, AMissingSourceStopsTheCall) {
  frames(1);
  EXPECT_THROW(soundManager::instance->PlayBatDeathSound(), gf::MissingReference);
}

} // namespace
} // namespace playertest
