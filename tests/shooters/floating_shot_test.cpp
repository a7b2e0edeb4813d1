/*
 * Checks the floating shot and the shooter that fires it. The shot tests hold a copy still so that
 * its +x ray rests on a chosen target, which separates the harmless delay and the damage from the
 * flight. The shooter tests do the reverse: they make the shots long-lived and motionless, then
 * count them to measure the firing rhythm.
 */
#include "engine/audio/audio_source.hpp"
#include "game/enemies/floatingShooter.hpp"
#include "game/shots/shotScript.hpp"
#include "tests/shooters/shooters_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace shooterstest {
namespace {

/// A shot copied from FloatShot that stays where it is put.
class FloatingShot : public Range {
public:
  gf::Ref<gf::SceneObject> still(gf::Vec2 at) {
    gf::SceneObject& shot = spawn("FloatShot", at);
    // Has to be set before the first frame runs, because that is when the shot takes its launch
    // velocity.
    shot.getComponent<shotScript>()->force = 0;
    return shot;
  }
};

using gftest::PrintTo;

struct TargetCase {
  const char* name;
  gf::Vec2 from; // its +x ray meets the target from the first frame
  // Empty for targets that end the shot without being hurt, in which case no "Hit" line may
  // appear.
  const char* line;
  float foeHealth;
  float heroHealth;
};

class FloatingShotHit : public FloatingShot, public ::testing::WithParamInterface<TargetCase> {};

// The shot is still harmless after 5 frames, 0.1 s, and must have ended by 7, 0.14 s, so the delay
// runs out between the two. A hit costs 2 health: the foe goes from 10 to 8, the character from 4
// to 2.
TEST_P(FloatingShotHit, IsHarmlessForItsInitialDelayThenEndsOnWhatItsRayMeets) {
  const TargetCase c = GetParam();
  gf::Ref<gf::SceneObject> shot = still(c.from);
  frames(5); // 0.1 s
  ASSERT_FALSE(ended(shot)) << "the harmless time ignores what the ray meets";
  EXPECT_FALSE(shot->getComponent<shotScript>()->canDamageEnemy);
  EXPECT_EQ(foe().currentHealth, 10.0f);
  EXPECT_EQ(hero().currentHealth, 4.0f);

  frames(2);
  EXPECT_TRUE(ended(shot));
  EXPECT_EQ(count("Spark"), 1);
  EXPECT_EQ(foe().currentHealth, c.foeHealth);
  EXPECT_EQ(hero().currentHealth, c.heroHealth);
  EXPECT_EQ(lines("Hit Player") + lines("Hit Enemy"), *c.line ? 1 : 0);
  if (*c.line) {
    EXPECT_EQ(lines(c.line), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FloatingShotHit,
                         ::testing::Values(TargetCase{"Foe", {-10.5f, 5}, "Hit Enemy", 8, 4},
                                           TargetCase{"Player", {-0.6f, 0.5f}, "Hit Player", 10, 2},
                                           TargetCase{"Rock", {-10.5f, 10}, "", 10, 4},
                                           TargetCase{"Wall", {19.5f, 5}, "", 10, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloatingShot, FliesOnThroughEverythingWhileTheCharacterBashesOrIsNotThere) {
  gf::Ref<gf::SceneObject> shot = still({-10.5f, 5});
  hero().IsBashing = true;
  frames(10);
  EXPECT_FALSE(ended(shot));
  hero().IsBashing = false;
  // The shot looks the character up by name, so renaming the object makes it absent without
  // destroying it. Restoring the name lets the shot hit on the very next frame.
  object("Player1").setName("Elsewhere");
  frames(10);
  EXPECT_FALSE(ended(shot));
  EXPECT_EQ(foe().currentHealth, 10.0f);

  object("Elsewhere").setName("Player1");
  frames(1);
  EXPECT_TRUE(ended(shot));
  EXPECT_EQ(foe().currentHealth, 8.0f);
}

// Frames of 1/32 s add up exactly: more than 1.3 s takes 42 of them.
constexpr float kFrame = 1.0f / 32;

class Floater : public Range {
public:
  void SetUp() override {
    // The base set-up comes first because it provides the scene that part() searches. The
    // prototype is changed before anything is fired, so the copies made later carry these values.
    Range::SetUp();
    // Shots that stay at the muzzle and outlive the test, to be counted.
    part<shotScript>("Prototypes/FloatShot").force = 0;
    part<shotScript>("Prototypes/FloatShot").lifeTime = 100;
  }
  floatingShooter& shooter() { return part<floatingShooter>("Floater"); }
};

TEST_F(Floater, NeverFiresWithoutChaseAndFiresAtOnceWhenChaseComesAfterALongWait) {
  // 6.25 s, far beyond the 1.3 s interval. The waiting time counts although nothing is fired, so
  // the first shot comes in the same frame as chase.
  frames(200, kFrame);
  EXPECT_EQ(count("FloatShot"), 0);

  shooter().chase = true;
  frames(1, kFrame);
  ASSERT_EQ(count("FloatShot"), 1);
  EXPECT_EQ(at(only("FloatShot")), gf::Vec2(29, 3));
  EXPECT_TRUE(sound("Floater/Gun").isPlaying());

  frames(41, kFrame); // 1.28125 s
  EXPECT_EQ(count("FloatShot"), 1);
  frames(1, kFrame); // 1.3125 s
  EXPECT_EQ(count("FloatShot"), 2);
}

TEST_F(Floater, TheZoneSetsChaseWhileTheCharacterIsInsideAndShotsInFlightGoOn) {
  place({30, 0.5f});
  frames(2);
  EXPECT_TRUE(shooter().chase);
  frames(70); // past 1.3 s
  const int fired = count("FloatShot");
  EXPECT_GE(fired, 1);

  place({0, 0.5f});
  frames(2);
  EXPECT_FALSE(shooter().chase);
  // 2.8 s, time for two more shots if the shooter were still chasing.
  frames(140);
  EXPECT_EQ(count("FloatShot"), fired) << "no new shot, none taken away";
}

} // namespace
} // namespace shooterstest
