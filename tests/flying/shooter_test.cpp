/*
 * Tests the shooter and the boss: which distance makes them chase, shoot, hold or go home, when
 * shots and falling rocks are due, and where they appear. The player is held still, creatures are
 * woken and given a frame to start, then spawned objects are counted by name in the scene. Timing
 * checks compare the start time of the frame in which a new object appears with the due time or
 * with the previous one.
 */
#include "engine/core/log.hpp"
#include "game/enemies/bossBird.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/flyingEnemy2.hpp"
#include "tests/flying/sky_fixture.hpp"

namespace flyingtest {
namespace {

class Shooters : public Sky {
public:
  // Counts the shots now in the scene, not those ever fired. The Shot template is a bare object,
  // so nothing on it removes a shot while a test counts.
  int shots() { return static_cast<int>(named("Shot").size()); }
  flyingEnemy2& shooter() { return *object("Shooter").getComponent<flyingEnemy2>(); }
  bossBird& boss() { return *object("Boss").getComponent<bossBird>(); }
  enemy& bossHealth() { return *object("Boss").getComponent<enemy>(); }
};

TEST_F(Shooters, TheShooterChasesShootsOrGoesHomeByDistance) {
  struct Case {
    float above; // the shooter straight above the player, units
    bool chases, shoots;
  };
  const Case cases[] = {{2, false, true},
                        {4, false, true}, // exactly at range: a shot
                        {6, true, false},
                        {8, false, false}, // exactly at sight: home
                        {9, false, false}};
  hold({32, 0.5f});
  wake("Shooter");
  frames(1);
  for (const Case& c : cases) {
    // The shot at distance 2 sets the next one two seconds later. Without this reset the case at
    // distance 4 would find no shot due and drift home.
    shooter().nextFireTime = 0;
    const gf::Vec2 from = heroAt() + gf::Vec2{0, c.above};
    put("Shooter", from);
    const int before = shots();
    frames(1);
    EXPECT_EQ(shots() - before, c.shoots ? 1 : 0) << c.above;
    const float moved = gf::Vec2::distance(from, where("Shooter"));
    if (c.shoots) {
      EXPECT_EQ(moved, 0.0f) << c.above;
    } else if (c.chases) {
      // Sight is 8 and range 4, so at 6 it closes in, straight down here, by 2 times 0.02 = 0.04.
      EXPECT_NEAR(where("Shooter").y, from.y - 2 * kDt, 1e-5f) << c.above;
    } else {
      EXPECT_NEAR(gf::Vec2::distance(where("Shooter"), where("ShooterHome")),
                  gf::Vec2::distance(from, where("ShooterHome")) - 2 * kDt, 1e-5f)
          << c.above;
    }
  }
}

TEST_F(Shooters, OneShotAtOnceThenOnePerFireRateDriftingHomeBetween) {
  hold({30, 0.5f});
  wake("Shooter");
  put("Shooter", {30, 2.5f});
  // Read before the frame runs, since the due time is worked out from the time at which the
  // shooting frame starts.
  const double start = engine.time().time();
  frames(1);
  ASSERT_EQ(shots(), 1) << "the first frame in range shoots";
  gf::SceneObject* shot = named("Shot").front();
  EXPECT_EQ(shot->transform().position(), object("Shooter/Muzzle").transform().position());
  EXPECT_EQ(shot->transform().rotation(), gf::Quat{});
  const float due = shooter().nextFireTime;
  EXPECT_FLOAT_EQ(due, static_cast<float>(start) + 2) << "game time of the frame + fire rate";
  EXPECT_NEAR(turn("Shooter"), 180, 1e-3f) << "not right of the player: turned half round";

  frames(1);
  EXPECT_NEAR(where("Shooter").y, 2.5f + 2 * kDt, 1e-5f) << "no shot due: drifts home";
  const double second = startOfFrameWhen([&] { return shots() == 2; });
  // Together these two checks pin the shot to the first frame whose time is strictly past the due
  // time; one frame earlier must not be past it.
  EXPECT_GT(second, due);
  EXPECT_LE(second - kDt, due) << "the first frame past the due time";
  // Home at (30, 3) is 2.5 above the player and so within range 4: drifting there between shots
  // does not stop the firing.
  const double third = startOfFrameWhen([&] { return shots() == 3; });
  EXPECT_NEAR(third - second, 2, 2 * kDt);
}

TEST_F(Shooters, TheBossClosesInSidewaysAtItsOwnHeightAndHoldsInRange) {
  // The boss at (60, 4) is about 8.7 away, inside its sight of 10 and outside its range of 5, so
  // it chases.
  hold({52, 0.5f});
  wake("Boss");
  frames(1);
  EXPECT_NEAR(where("Boss").x, 60 - 2 * kDt, 1e-5f);
  EXPECT_EQ(where("Boss").y, 4.0f);
  EXPECT_NEAR(turn("Boss"), 0, 1e-3f);
  EXPECT_EQ(shots(), 0);

  hold({58, 0.5f}); // in range: one shot, then it holds still until the next is due
  // From x 59.96 the player is 1.96 across and 3.5 below, about 4.0 away and inside the range of
  // 5.
  const gf::Vec2 held = where("Boss");
  frames(1);
  EXPECT_EQ(shots(), 1);
  frames(20);
  EXPECT_EQ(where("Boss"), held);
  EXPECT_EQ(shots(), 1);

  hold({80, 0.5f}); // out of sight: it holds too
  frames(5);
  EXPECT_EQ(where("Boss"), held);
}

TEST_F(Shooters, TheBossRainsFromExactlyHalfHealthEverySpawnRate) {
  hold({100, 0.5f}); // far away: no chase, no shots
  wake("Boss");
  frames(1);
  bossHealth().currentHealth = 5.5f;
  frames(3);
  EXPECT_TRUE(named("Rock").empty());

  bossHealth().currentHealth = 5; // exactly half
  frames(1);
  ASSERT_EQ(named("Rock").size(), 1u);
  const double second = startOfFrameWhen([&] { return named("Rock").size() == 2; });
  const double third = startOfFrameWhen([&] { return named("Rock").size() == 3; });
  EXPECT_NEAR(third - second, 1, 2 * kDt) << "one drop per spawn rate";
  const std::vector<gf::SceneObject*> rocks = named("Rock");
  ASSERT_EQ(rocks.size(), 3u);
  for (const gf::SceneObject* rock : rocks) {
    const gf::Vec3 p = rock->transform().position();
    EXPECT_GE(p.x, 55.0f);
    EXPECT_LE(p.x, 65.0f);
    EXPECT_EQ(p.y, 7.0f);
    EXPECT_EQ(p.z, object("Boss").transform().position().z);
    EXPECT_EQ(rock->transform().rotation(), gf::Quat{});
  }
  // Two drops at different x show that the position is drawn anew for each rock.
  EXPECT_NE(rocks[0]->transform().position().x, rocks[1]->transform().position().x);
}

TEST_F(Shooters, ABossWhoseHealthOnAnotherObjectWasRemovedCountsAsDeadAndRains) {
  // Created before the frames run, so that messages logged while the boss reads the removed health
  // are captured.
  gf::LogCapture log;
  hold({100, 0.5f});
  wake("Bird");
  wake("Boss");
  frames(1);
  boss().enemy = object("Bird/Body").getComponent<enemy>();
  frames(3);
  EXPECT_TRUE(named("Rock").empty()) << "full health on the other object";

  engine.activeScene().destroy(object("Bird/Body"));
  // The health goes at the end of the first frame and the boss finds it gone in the second. The
  // next drop is a second away, so exactly one rock is expected.
  frames(2);
  EXPECT_EQ(named("Rock").size(), 1u);
  EXPECT_EQ(log.count("MissingReference"), 0);
  for (const gf::LogCapture::Line& line : log.lines())
    EXPECT_NE(line.level, gf::LogLevel::Error) << line.text;
}

TEST_F(Shooters, TheRainFollowsTheSeed) {
  auto drops = [this](std::uint64_t seed) {
    engine.random().setSeed(seed);
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
      boss().spawnRate = 0; // due in every frame
      frames(1);
    }
    for (const gf::SceneObject* rock : named("Rock"))
      xs.push_back(rock->transform().position().x);
    // The rocks are found by name, so those of one run must go before the next run collects its
    // own.
    for (gf::SceneObject* rock : named("Rock"))
      engine.activeScene().destroy(*rock);
    frames(0);
    return xs;
  };
  hold({100, 0.5f});
  wake("Boss");
  frames(1);
  // Lowered after the starting frame, so no rock falls and no position is drawn before the first
  // seed is set.
  bossHealth().currentHealth = 1;
  const std::vector<float> a = drops(7);
  // Makes sure there is something to compare, since two empty lists would also count as equal for
  // the same seed.
  EXPECT_EQ(a.size(), 3u);
  EXPECT_EQ(drops(7), a);
  EXPECT_NE(drops(8), a);
}

} // namespace
} // namespace flyingtest
