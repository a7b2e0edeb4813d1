#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "game/enemies/enemy.hpp"
#include "tests/support/level_fixture.hpp"

namespace {

/// tests/fixtures/sound/zones.json: the character on ground at x 0, an enemy "Slug" with the
/// zone "SlugZone" around x 10 playing a looping sound, and the music zone "MusicZone" at x -10.
class Zones : public gftest::Level {
public:
  Zones() : gftest::Level("sound", "zones") {}
  void SetUp() override {
    body().setGravityScale(0);
    frames(1);
  }
  gf::AudioSource& slugSound() { return sound("SlugZone"); }
  gf::AudioSource& music() { return sound("MusicZone"); }
  enemy& slug() { return *object("Slug").getComponent<enemy>(); }
};

TEST_F(Zones, TheEnemySoundPlaysWhileTheCharacterIsNear) {
  gf::LogCapture log;
  place({10, 1});
  frames(2);
  EXPECT_TRUE(slugSound().isPlaying());
  EXPECT_EQ(log.count("Player Entered Trigger"), 1);
  place({0, 1});
  frames(2);
  EXPECT_FALSE(slugSound().isPlaying());
  EXPECT_EQ(log.count("Player Exited Trigger"), 1);
}

TEST_F(Zones, EnteringWhenTheEnemyIsDeadStartsTheSoundAndTheNextFrameStopsIt) {
  gf::LogCapture log;
  slug().currentHealth = 0;
  place({10, 1});
  engine.runFrame(kStep); // the contact begins in this frame's physics step, before the update
  EXPECT_TRUE(log.contains("Player Entered Trigger"));
  EXPECT_FALSE(slugSound().isPlaying());
}

TEST_F(Zones, ADestroyedEnemyStaysDeadForTheZone) {
  gf::LogCapture log;
  engine.activeScene().destroy(object("Slug"));
  frames(1);
  place({10, 1});
  frames(2);
  EXPECT_FALSE(slugSound().isPlaying());
  EXPECT_FALSE(log.contains("missing reference")) << "no complaint about the gone enemy";
}

TEST_F(Zones, EnteringTheMusicZoneTwiceRestartsTheMusic) {
  place({-10, 1});
  frames(10);
  ASSERT_TRUE(music().isPlaying());
  const float playedOnce = music().time();
  place({0, 1});
  frames(2);
  EXPECT_TRUE(music().isPlaying()) << "leaving changes nothing";
  place({-10, 1});
  frames(1);
  EXPECT_LT(music().time(), playedOnce);
}

} // namespace
