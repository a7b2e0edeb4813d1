/*
 * Checks two slimes on the same level: one slides along x toward a player in range and splits in
 * two when it dies, the other chases in both axes while the player is in its zone. The tests place
 * the player or another body, run frames so that the slime reacts, and compare positions with
 * those read before. The type enemy holds the health, while ::Enemy points to the health it
 * watches, so damage done to the first leads to the split through the second.
 */
#include "engine/core/log.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/orangeSlime.hpp"
#include "game/enemies/slimeGreen.hpp"
#include "tests/support/case_name.hpp"
#include "tests/walkers/walkers_fixture.hpp"

namespace walkertest {
namespace {

constexpr float kOrangeSpeed = 3;
constexpr float kGreenSpeed = 2;

class OrangeSlime : public Walkers {
public:
  gf::Vec3 slime() { return object("Slime").transform().position(); }
  // Objects marked for destruction are skipped, since they can still be in the scene. The order is
  // the scene's own, in which the left half of a split comes before the right.
  std::vector<gf::SceneObject*> smallSlimes() {
    std::vector<gf::SceneObject*> out;
    engine.activeScene().forEachObject([&](gf::SceneObject& o) {
      if (o.name() == "SmallSlime" && !o.destroying()) out.push_back(&o);
    });
    return out;
  }
};

using gftest::PrintTo;

struct SightCase {
  const char* name;
  gf::Vec2 offset; // player minus slime
  float step;      // expected change of the slime's x in one frame
};

class OrangeSight : public OrangeSlime, public ::testing::WithParamInterface<SightCase> {};

TEST_P(OrangeSight, SlidesAlongXOnlyWhileThePlayerIsWithinSightRangeHorizontally) {
  const SightCase c = GetParam();
  const gf::Vec3 start = slime();
  hover({start.x + c.offset.x, start.y + c.offset.y});
  frames(1);

  EXPECT_NEAR(slime().x - start.x, c.step, 1e-4f);
  EXPECT_NEAR(slime().y, start.y, 1e-3f) << "it never moves toward the player's height";
}

constexpr float kDt = gftest::Level::kStep;
// One frame at full speed: 3 × 0.02 s = 0.06 units.
constexpr float kSlide = kOrangeSpeed * kDt;

// The range includes 10 itself and ignores height: the offset {5, 30} is about 30.4 away in a
// straight line yet still counts. In the last case only 0.01 is left, less than a step of 0.06, so
// the slime must stop at the player's x and not overshoot.
INSTANTIATE_TEST_SUITE_P(Cases, OrangeSight,
                         ::testing::Values(SightCase{"exactlyAtRange", {10, 0.2f}, kSlide},
                                           SightCase{"atRangeLeft", {-10, 0.2f}, -kSlide},
                                           SightCase{"pastRange", {10.25f, 0.2f}, 0},
                                           SightCase{"farAboveButInRange", {5, 30}, kSlide},
                                           SightCase{"closerThanAStep", {0.01f, 30}, 0.01f}),
                         [](const auto& info) { return std::string(info.param.name); });

class OrangeSplit : public OrangeSlime, public ::testing::WithParamInterface<bool> {};

// With its health's death step switched off, only the split itself can remove the slime.
TEST_P(OrangeSplit, DyingSplitsIntoTwoSmallSlimesOnceAndRemovesItself) {
  const bool healthDeathStep = GetParam();
  hover({130, 0.5f}); // out of sight: it stays put
  const gf::Vec3 at = slime();
  // A disabled component still takes the direct TakeDamage call; only its frame step stops. The
  // health then runs out with nothing but the split watching it, and no coin drops, because the
  // coin comes from the health's own death step.
  component<enemy>("Slime").setEnabled(healthDeathStep);
  component<enemy>("Slime").TakeDamage(3);
  frames(1);

  EXPECT_EQ(engine.findPath("Slime"), nullptr);
  const std::vector<gf::SceneObject*> small = smallSlimes();
  ASSERT_EQ(small.size(), 2u);
  const gf::Vec3 left = small[0]->transform().position();
  const gf::Vec3 right = small[1]->transform().position();
  EXPECT_NEAR(left.x, at.x - 1.4f, 1e-4f);
  EXPECT_NEAR(right.x, at.x + 1.4f, 1e-4f);
  EXPECT_NEAR(left.y, at.y + 2, 1e-4f);
  EXPECT_NEAR(right.y, at.y + 2, 1e-4f);
  EXPECT_EQ(count("Coin"), healthDeathStep ? 1 : 0) << "both run in the same frame";

  // The small slimes are orange slimes too: they must see their own filled health, not split.
  frames(30);
  EXPECT_EQ(smallSlimes().size(), 2u);
  EXPECT_EQ(count("Coin"), healthDeathStep ? 1 : 0);
  for (gf::SceneObject* s : smallSlimes())
    EXPECT_EQ(s->getComponent<enemy>()->currentHealth, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(HealthDeathStep, OrangeSplit, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "on" : "off"; });

TEST_F(OrangeSlime, TheSplitKeepsTheSlimesTurn) {
  hover({130, 0.5f});
  object("Slime").transform().setEulerAngles({0, 180, 0});
  // More than the 3 points it has, so damage beyond the remaining health must split it as well.
  component<enemy>("Slime").TakeDamage(5);
  frames(1);
  const std::vector<gf::SceneObject*> small = smallSlimes();
  ASSERT_EQ(small.size(), 2u);
  for (gf::SceneObject* s : small)
    EXPECT_TRUE(s->transform().worldMatrix().mirrorsPlane());
}

TEST_F(OrangeSlime, AHealthOnAnotherObjectThatWasRemovedCountsAsDead) {
  gf::LogCapture log;
  hover({130, 0.5f});
  // One small slime of a split is made to watch the other's health.
  component<enemy>("Slime").TakeDamage(3);
  frames(1);
  ASSERT_EQ(smallSlimes().size(), 2u);
  gf::SceneObject& watcher = *smallSlimes()[0];
  gf::SceneObject& watched = *smallSlimes()[1];
  watcher.getComponent<::Enemy>()->enemy = watched.getComponent<enemy>();
  // Lets the new slimes run their first frame while the watched health is still alive, so the
  // removal below is what kills the watcher.
  frames(1);
  // The watcher's own health is untouched; only the link to the removed one may decide its death.
  engine.activeScene().destroy(watched);
  frames(2);
  EXPECT_TRUE(smallSlimes().empty()) << "the watcher split (into nothing) and is gone";
  for (const gf::LogCapture::Line& line : log.lines())
    EXPECT_NE(line.level, gf::LogLevel::Error) << line.text;
}

class GreenSlime : public Walkers {
public:
  slimeGreen& green() { return component<slimeGreen>("Green"); }
  gf::Vec3 where() { return object("Green").transform().position(); }
};

TEST_F(GreenSlime, ChasesInBothAxesOnlyWhileThePlayerIsInItsZone) {
  const gf::Vec3 start = where();
  EXPECT_FALSE(green().isChasing) << "the character starts far away";

  hover({152, 2.5f}); // inside the zone, above and to the right
  frames(1);
  ASSERT_TRUE(green().isChasing);
  // The player is 2 right and 2 up, so each axis gets about 0.707 of the 0.04 step, or 0.028.
  // Without normalizing, the speed would depend on the distance.
  const gf::Vec2 toward = (gf::Vec2{152, 2.5f} - start.xy()).normalized();
  const gf::Vec3 moved = where();
  EXPECT_NEAR(moved.x, start.x + toward.x * kGreenSpeed * kDt, 1e-4f);
  EXPECT_NEAR(moved.y, start.y + toward.y * kGreenSpeed * kDt, 1e-4f);
  // The level starts it at z 0.5, so this 0 comes from the chase.
  EXPECT_EQ(moved.z, 0) << "the position is written with z 0";

  frames(100); // 2 s: more than enough to reach the hovering character
  // The way is about 2.83 units, some 71 frames at 0.04 each. The frames left over check that it
  // rests on the target and does not swing past it.
  EXPECT_NEAR(where().x, 152, 1e-3f);
  EXPECT_NEAR(where().y, 2.5f, 1e-3f);

  hover({190, 0.5f}); // out of the zone
  frames(1);
  EXPECT_FALSE(green().isChasing);
  const gf::Vec3 stopped = where();
  frames(10);
  EXPECT_EQ(where(), stopped);
}

TEST_F(GreenSlime, OnlyAnObjectTaggedPlayerStartsTheChase) {
  // One unit from the slime, well inside the zone's radius of 3, so only the missing tag keeps the
  // chase from starting.
  bodyOf("Crate").setPosition({151, 0.5f});
  frames(5);
  EXPECT_FALSE(green().isChasing);
  EXPECT_EQ(where().xy(), (gf::Vec2{150, 0.5f}));
}

} // namespace
} // namespace walkertest
