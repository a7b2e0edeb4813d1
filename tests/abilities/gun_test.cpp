/*
 * Checks the gun, the bullet stock and the bullet bar. An upward push arms the gun, later
 * deflections turn it, and the joystick's return to rest fires along the last input, provided the
 * cooldown is over and a bullet is left. The stock is filled by pickups up to a saved cap and
 * shown in a saved number of slots. Inputs are written straight to the joystick, one frame apiece,
 * except in the test that drags by touch.
 */
#include <vector>

#include "engine/animation/animation_controller.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/ui/image.hpp"
#include "game/progress/saved_progress.hpp"
#include "tests/abilities/abilities_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace abilitiestest {
namespace {

class Gun : public Level {
public:
  void SetUp() override { frames(1); }

  // Goes past the knob, the dead zone and the steering: 0.7 arrives as 0.7 and the character is
  // not made to walk.
  void push(gf::Vec2 input) {
    stick().joystickPosition = input;
    frames(1);
  }
  float gunAngle() { return object("Gun").transform().eulerAngles().z; }
  bool aimShown() { return object("Gun").getComponent<gf::AnimationController>()->getBool("aim"); }
  int shots() { return count("Bullet"); }
};

using gftest::PrintTo;

struct ArmCase {
  const char* name;
  std::vector<gf::Vec2> inputs; // one frame each, the joystick held throughout
  bool armed;
  float angle; // the gun's turn about z afterwards, degrees in [0, 360)
};

class Arming : public Gun, public ::testing::WithParamInterface<ArmCase> {};

TEST_P(Arming, OnlyAnUpwardPushArmsAndThenAnyDeflectionTurns) {
  for (gf::Vec2 input : GetParam().inputs)
    push(input);
  EXPECT_EQ(gun().x, GetParam().armed);
  EXPECT_EQ(gun().isAiming, GetParam().armed ? 1 : 0);
  EXPECT_EQ(aimShown(), GetParam().armed);
  EXPECT_NEAR(gunAngle(), GetParam().angle, 1e-3f);
}

// An armed gun points at the last input's angle plus 50: 45 + 50 = 95, 0 + 50 = 50, 225 + 50 =
// 275. The sideways and downward rows stay at 0 because no upward push came first.
INSTANTIATE_TEST_SUITE_P(
    Pushes, Arming,
    ::testing::Values(ArmCase{"sideways", {{1, 0}}, false, 0}, ArmCase{"down", {{0, -1}}, false, 0},
                      ArmCase{"upRight", {{0.7f, 0.7f}}, true, 95},
                      ArmCase{"upThenSideways", {{0, 1}, {1, 0}}, true, 50},
                      ArmCase{"upThenDownLeft", {{0, 1}, {-0.7f, -0.7f}}, true, 275}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gun, AnUpRightDragAndReleaseFiresAlongTheLastInputPlusFifty) {
  finger("down", {0, 0});
  frames(1);
  // The offset is about 113 long and is clamped to 100, giving about (0.71, 0.71). Both axes pass
  // the 0.6 dead zone, and the horizontal one also walks the character.
  finger("move", {80, 80});
  frames(5);
  ASSERT_EQ(gun().isAiming, 1);
  finger("up", {80, 80});
  frames(1);

  ASSERT_EQ(shots(), 1);
  gf::SceneObject& bullet = *engine.findPath("Bullet");
  EXPECT_EQ(bullet.transform().position(), object("Gun/ShotPoint").transform().position());
  EXPECT_NEAR(bullet.transform().eulerAngles().z, 95, 1e-3f);
  EXPECT_EQ(stock().bulletCount, 1);
  EXPECT_FALSE(gun().x) << "fired: disarmed";
  EXPECT_EQ(gun().isAiming, 0);
  // The full cooldown is still there at the end of the firing frame; counting down starts with the
  // next one.
  EXPECT_EQ(gun().timeBtwShots, 0.5f);

  // The drag walked the character, and the gun followed it, keeping its own depth.
  const gf::Vec3 hero = object("Player1").transform().position();
  const gf::Vec3 at = object("Gun").transform().position();
  EXPECT_GT(hero.x, 0.0f);
  EXPECT_EQ(at, gf::Vec3(hero.x, hero.y, -1));

  int shotSounds = 0;
  // Voices are matched by clip, so other sounds playing at the time do not count.
  for (const gf::Voice* v : gf::AudioModule::of(engine).playing())
    if (v->clip == gun().shootSound) ++shotSounds;
  EXPECT_EQ(shotSounds, 1);
}

TEST_F(Gun, ReleasedDuringTheCooldownItFiresWhenTheCooldownEnds) {
  push({0, 1});
  push({0, 0});
  ASSERT_EQ(shots(), 1);
  push({0, 1});
  push({0, 0}); // released at once, still cooling down
  EXPECT_EQ(gun().isAiming, 1) << "stays aimed";
  while (gun().timeBtwShots > 0) {
    ASSERT_EQ(shots(), 1);
    frames(1);
  }
  // The frame that brings the cooldown to its end does not fire yet; the shot comes one frame
  // later.
  EXPECT_EQ(shots(), 1);
  frames(1);
  EXPECT_EQ(shots(), 2) << "the first frame after the cooldown, the joystick at rest";
  EXPECT_EQ(stock().bulletCount, 0);
}

TEST_F(Gun, WithAnEmptyStockItNeitherTurnsNorFires) {
  // Emptied before the push, so it is the arming that is refused.
  stock().bulletCount = 0;
  push({0.7f, 0.7f});
  EXPECT_FALSE(gun().x);
  EXPECT_EQ(gun().isAiming, 0);
  EXPECT_EQ(gunAngle(), 0.0f);
  EXPECT_FALSE(aimShown());
  push({0, 0});
  EXPECT_EQ(shots(), 0);
  EXPECT_EQ(stock().bulletCount, 0);
}

TEST_F(Gun, AStockEmptiedWhileAimingDoesNotFire) {
  push({0, 1});
  // Emptied after the gun was armed, so the stock has to be checked again at the moment of firing.
  stock().bulletCount = 0;
  push({0, 0});
  EXPECT_EQ(shots(), 0);
  EXPECT_EQ(stock().bulletCount, 0) << "never below zero";
}

TEST_F(Gun, NearABashableObjectItDoesNotAim) {
  place(kNearLantern);
  frames(1);
  ASSERT_TRUE(hero().NearToBashAbleObj);
  // The same push arms the gun when no bashable object is in reach.
  push({0, 1});
  EXPECT_EQ(timeScale(), 0.0f) << "the joystick belongs to the bash";
  EXPECT_FALSE(gun().x);
  EXPECT_EQ(gun().isAiming, 0);
  EXPECT_EQ(gunAngle(), 0.0f);
}

struct StockCase {
  const char* name;
  int storedMax; // -1: nothing stored
  int held;
  int heldAfter;
  int pickupsLeft;
};

class Stock : public Level, public ::testing::WithParamInterface<StockCase> {};

TEST_P(Stock, PickupsFillTheStockUpToTheSavedCapAndTheRestStay) {
  const StockCase& c = GetParam();
  // Stored before the first frame, so the value is there when the components first run.
  if (c.storedMax >= 0) engine.prefs().setInt(progress::kMaxBullets, c.storedMax);
  frames(1);
  // Set after the first frame, so nothing done at startup can replace it.
  stock().bulletCount = c.held;
  place({-20, 0.5f}); // on both pickups at once
  frames(3);
  EXPECT_EQ(stock().maxBullets, c.storedMax >= 0 ? c.storedMax : 3);
  EXPECT_EQ(stock().bulletCount, c.heldAfter);
  EXPECT_EQ(count("Ammo1") + count("Ammo2"), c.pickupsLeft);
}

// Without a stored value the cap is 3: 2 held plus one pickup fills it and the other stays. A cap
// of 4 takes both, 2 + 2 = 4. A stock already above its cap, 3 against 2, is kept and not cut
// down.
INSTANTIATE_TEST_SUITE_P(Caps, Stock,
                         ::testing::Values(StockCase{"defaultCapTakesOne", -1, 2, 3, 1},
                                           StockCase{"boughtCapTakesBoth", 4, 2, 4, 0},
                                           StockCase{"fullLeavesBoth", -1, 3, 3, 2},
                                           StockCase{"aboveTheCapTakesNone", 2, 3, 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BarCase {
  const char* name;
  int storedSlots; // -1: nothing stored
  int held;
  const char* slots; // per slot: F full, E empty; lower case when hidden
};

class Bar : public Level, public ::testing::WithParamInterface<BarCase> {};

TEST_P(Bar, ShowsTheStockInTheSavedNumberOfSlots) {
  const BarCase& c = GetParam();
  if (c.storedSlots >= 0) engine.prefs().setInt(progress::kNumOfBullets, c.storedSlots);
  frames(1);
  stock().bulletCount = c.held;
  frames(1);

  ASSERT_EQ(bar().bullets.size(), 4u);
  EXPECT_EQ(bar().Currentbullets, static_cast<float>(c.held));
  for (std::size_t k = 0; k < 4; ++k) {
    const gf::Image& slot = *bar().bullets[k];
    const char want = c.slots[k];
    const bool full = want == 'F' || want == 'f';
    // The sprite is checked on hidden slots too: they go on being updated, and only `enabled`
    // tells whether they show.
    EXPECT_EQ(slot.sprite, full ? bar().fullBullet : bar().emptyBullet) << "slot " << k;
    EXPECT_EQ(slot.enabled(), want == 'F' || want == 'E') << "slot " << k;
  }
}

// Without a stored value three slots are visible and the fourth is hidden. With 4 bullets held,
// that hidden slot still turns full, hence the 'f' in the last row.
INSTANTIATE_TEST_SUITE_P(Slots, Bar,
                         ::testing::Values(BarCase{"defaultSlots", -1, 2, "FFEe"},
                                           BarCase{"empty", -1, 0, "EEEe"},
                                           BarCase{"boughtSlotFull", 4, 4, "FFFF"},
                                           BarCase{"moreBulletsThanSlots", -1, 4, "FFFf"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace abilitiestest
