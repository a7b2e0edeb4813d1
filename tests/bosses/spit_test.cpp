#include <vector>

#include "engine/core/log.hpp"
#include "game/enemies/SkelBoss.hpp"
#include "game/enemies/spitSpawn.hpp"
#include "tests/bosses/boss_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace bosstest {
namespace {

class Spits : public Arena {
public:
  spitSpawn& spawner() { return *object("Spitter/Spawner").getComponent<spitSpawn>(); }
  /// Runs frames until the first spit appears; false when none comes in `limit` frames.
  bool firstSpit(int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      frames(1);
      if (count("Spit") > 0) return true;
    }
    return false;
  }
  /// True when a spit stands at x (where spits start).
  bool spitAt(float x) {
    bool found = false;
    engine.activeScene().forEachObject([&](gf::SceneObject& o) {
      if (o.name() == "Spit" && o.transform().position().x == x) found = true;
    });
    return found;
  }
  /// Runs frames until `spit` is gone; the frames it took.
  int flight(gf::SceneObject& spit, int limit = 400) {
    const gf::Ref<gf::SceneObject> watched(spit);
    int n = 0;
    while (watched && n < limit) {
      frames(1);
      ++n;
    }
    return n;
  }
};

TEST_F(Spits, ComeWhenTheSeededCountdownReachesOneAndDrawAgainEachTime) {
  constexpr std::uint64_t kSeed = 42;
  spawner().minTime = 1.5f;
  spawner().maxTime = 3;
  hover({0, 30}); // out of the spits' way
  wake("Spitter", kSeed);
  gf::Random stream(kSeed);

  frames(1);
  float before = spawner().timer;
  EXPECT_FLOAT_EQ(before, stream.range(1.5f, 3.0f) - kStep) << "drawn on the first frame";
  int spits = 0;
  for (int i = 0; i < 600; ++i) {
    frames(1);
    const float now = spawner().timer;
    if (now > before) {
      EXPECT_LE(before, 1.0f) << "a spit comes only once the countdown is at or below 1";
      EXPECT_EQ(now, stream.range(1.5f, 3.0f)) << "each spit draws the next interval";
      EXPECT_TRUE(spitAt(5)) << "frame " << i;
      ++spits;
    } else {
      EXPECT_GT(before, 1.0f) << "the countdown goes on only above 1";
      EXPECT_FLOAT_EQ(now, before - kStep);
      EXPECT_FALSE(spitAt(5)) << "frame " << i;
    }
    before = now;
  }
  EXPECT_GE(spits, 4);
}

using gftest::PrintTo;

struct SideCase {
  const char* name;
  float playerX;
  float spawnX;
  float flight; // x travel per frame
};

class SpitSide : public Spits, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SpitSide, StartsOneUnitInFrontAtTheBossHeightAndFliesThatWay) {
  const SideCase c = GetParam();
  hover({c.playerX, 30});
  wake("Spitter");
  frames(1);
  object("Spitter").getComponent<SkelBoss>()->lookAtPlayer();
  ASSERT_TRUE(firstSpit());
  gf::SceneObject& spit = *first("Spit");
  EXPECT_EQ(spit.transform().position(), gf::Vec3(c.spawnX, 0.75f, 0));
  frames(1);
  EXPECT_NEAR(spit.transform().position().x - c.spawnX, c.flight, 0.005f);
  EXPECT_FLOAT_EQ(spit.transform().position().y, 0.75f);
}

// The spit flies 5 units/s: 0.1 per frame.
INSTANTIATE_TEST_SUITE_P(Sides, SpitSide,
                         ::testing::Values(SideCase{"left", -20, 5, -0.1f},
                                           SideCase{"right", 20, 7, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A spit launched in the frame its frog goes away still flies, without an error.
TEST_F(Spits, LaunchedAsItsFrogGoesAwayFliesOnWithoutAnError) {
  gf::LogCapture log;
  hover({0, 30});
  wake("Spitter");
  ASSERT_TRUE(firstSpit());
  gf::SceneObject& spit = *first("Spit");
  const float startX = spit.transform().position().x;
  object("Spitter").setActive(false); // before the spit's first frame
  frames(2);
  EXPECT_NE(spit.transform().position().x, startX);
  for (const auto& line : log.lines())
    EXPECT_NE(line.level, gf::LogLevel::Error) << line.text;
}

struct HitCase {
  const char* name;
  gf::Vec2 player;
  bool decoy;
  float damage;
  int flightFrames; // at most
};

class SpitHit : public Spits, public ::testing::WithParamInterface<HitCase> {};

TEST_P(SpitHit, EndsOnItsFirstHitOrAfterItsLifetimeAndHurtsOnlyThroughPlayer1) {
  const HitCase c = GetParam();
  gf::LogCapture log;
  if (c.decoy) object("Decoy").setActive(true);
  hover(c.player);
  wake("Spitter");
  frames(1);
  object("Spitter").getComponent<SkelBoss>()->lookAtPlayer();
  ASSERT_TRUE(firstSpit());
  const int n = flight(*first("Spit"));
  EXPECT_LE(n, c.flightFrames);
  EXPECT_GE(n, c.flightFrames - 3);
  EXPECT_EQ(lost(), c.damage);
  EXPECT_EQ(log.count("Hit"), c.damage > 0 ? 1 : 0);
  EXPECT_EQ(count("Splash"), 1) << "one end, one effect";
}

// The spit starts at x 5 flying left (at x 7 flying right when the player is to the right) at 0.1
// per frame; the player box is 0.7 wide, the wall at x −6 is 0.5 wide and the decoy at x 3 is 0.5
// wide; the ray looks 0.3 to the right.
INSTANTIATE_TEST_SUITE_P(Targets, SpitHit,
                         ::testing::Values(HitCase{"player", {0, 0.5f}, false, 1, 47},
                                           HitCase{"wall", {0, 30}, false, 0, 107},
                                           HitCase{"decoyHurtsPlayer1", {-20, 30}, true, 1, 20},
                                           HitCase{"nothingToTheRight", {30, 30}, false, 0, 151}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bosstest
