/*
 * Checks what a hit does to the character, from hearts, shake and flash to knockback, immunity and
 * death, and how the stored health is read at start. Tests call playerTakeDamage directly and then
 * advance the engine in frames of 0.02 s, so a wait is written as a frame count. The first frame
 * loads the health: the damage fixture runs it in advance, while the stored-health tests must
 * write their value before it.
 */
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/render/camera_shake.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/sound/soundManager.hpp"
#include "tests/player/level_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace playertest {
namespace {

class Damage : public Level {
public:
  void SetUp() override {
    frames(1); // first frame: four hearts from the (empty) saved progress
    sound("Player1/LandSound").stop();
  }
  gf::SpriteRenderer& sprite() { return *object("Player1").getComponent<gf::SpriteRenderer>(); }
  int count(const std::string& name) {
    int n = 0;
    engine.activeScene().forEachObject([&](gf::SceneObject& o) { n += o.name() == name; });
    return n;
  }
  float x() { return object("Player1").transform().position().x; }
  std::size_t shakes() { return gf::CameraShaker::of(engine).activeCount(); }
};

TEST_F(Damage, AHitCostsHeartsWithShakeSoundBloodAndFlash) {
  const gf::Color before = sprite().color;
  hero().playerTakeDamage(1);
  EXPECT_EQ(hero().currentHealth, 3.0f);
  EXPECT_EQ(shakes(), 1u);
  EXPECT_TRUE(sound("Player1/HurtSound").isPlaying());
  EXPECT_EQ(count("Blood"), 1);
  EXPECT_FALSE(hero().canTakeDamage);
  EXPECT_EQ(sprite().color, gf::Color::red());
  // Hit between frames: the waits count from the next frame's clock.
  frames(5);
  EXPECT_EQ(sprite().color, gf::Color::red());
  frames(1); // 0.1 s
  EXPECT_EQ(sprite().color, before);
  // These make 75 frames since the hit: the first starts the clock and 74 steps of 0.02 s give
  // 1.48 s, just short of the 1.5 s cooldown. The next frame reaches it.
  frames(69);
  EXPECT_FALSE(hero().canTakeDamage);
  frames(1); // 1.5 s
  EXPECT_TRUE(hero().canTakeDamage);
}

TEST_F(Damage, KnockbackPushesAwayFromTheFacing) {
  for (int dir : {0, 1}) {
    hero().dir = dir;
    // The first pass leaves the character immune for 1.5 s, so without this reset the second hit
    // would be ignored and the dir 1 case would see no push.
    hero().canTakeDamage = true;
    const float x0 = x();
    hero().playerTakeDamage(1);
    frames(10);
    const float push = dir == 1 ? 0.3f : -0.3f;
    EXPECT_NEAR(x() - x0, push, 0.061f) << "dir " << dir;
  }
}

TEST_F(Damage, TwoHitsInOneFrameCountOnce) {
  hero().playerTakeDamage(2);
  // The first call clears canTakeDamage before it returns, so this one is dropped even with no
  // frame in between: 4 - 2 = 2, not 0.
  hero().playerTakeDamage(2);
  EXPECT_EQ(hero().currentHealth, 2.0f);
  EXPECT_EQ(count("Blood"), 1);
}

TEST_F(Damage, AHitWhileImmuneIsIgnoredEntirely) {
  hero().playerTakeDamage(1);
  frames(20); // the shake and the hurt sound are over; still immune
  ASSERT_EQ(shakes(), 0u);
  ASSERT_FALSE(sound("Player1/HurtSound").isPlaying());
  hero().playerTakeDamage(1);
  EXPECT_EQ(hero().currentHealth, 3.0f);
  EXPECT_EQ(shakes(), 0u);
  EXPECT_FALSE(sound("Player1/HurtSound").isPlaying());
  EXPECT_EQ(count("Blood"), 1);
}

TEST_F(Damage, HealthHasNoLowerBound) {
  hero().playerTakeDamage(5);
  EXPECT_EQ(hero().currentHealth, -1.0f);
}

TEST_F(Damage, ACooldownShorterThanTheFlashLeavesTheSpriteRed) {
  // With a 0.04 s cooldown the third frame ends the immunity (0, 0.02, 0.04) while the 0.1 s flash
  // still shows. The second hit finds a red sprite, and red is what remains after both flashes.
  hero().attackCooldown = 0.04f;
  hero().playerTakeDamage(1);
  frames(3);
  ASSERT_TRUE(hero().canTakeDamage);
  hero().playerTakeDamage(1);
  frames(20);
  EXPECT_EQ(sprite().color, gf::Color::red());
}

TEST_F(Damage, KnockbackPausesWhileTimeIsStopped) {
  hero().playerTakeDamage(1);
  engine.time().setTimeScale(0);
  const float x0 = x();
  frames(10);
  EXPECT_EQ(x(), x0);
  engine.time().setTimeScale(1);
  frames(10);
  EXPECT_LT(x(), x0 - 0.2f);
}

TEST_F(Damage, AMissingHurtSoundStopsTheHitAfterTheShake) {
  hero().hurt = nullptr;
  // The throw comes after the shake but before health and canTakeDamage change, so the failed hit
  // costs no heart and starts no immunity.
  EXPECT_THROW(hero().playerTakeDamage(1), gf::MissingReference);
  EXPECT_EQ(shakes(), 1u);
  EXPECT_EQ(hero().currentHealth, 4.0f);
  EXPECT_TRUE(hero().canTakeDamage);
}

TEST_F(Damage, ZeroHealthEndsTheCharacterInItsNextFrame) {
  hero().currentHealth = 1;
  hero().playerTakeDamage(1);
  // Read before the frame runs, since the object is gone afterwards; the hit itself leaves it in
  // place even at zero health.
  const gf::Vec3 at = object("Player1").transform().position();
  frames(1);
  EXPECT_EQ(engine.findPath("Player1"), nullptr);
  ASSERT_TRUE(soundManager::instance);
  EXPECT_TRUE(soundManager::instance->deathSound->isPlaying());
  gf::SceneObject* effect = engine.find("DeathEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(effect->transform().position().x, at.x, 0.05f);
}

enum class Stored { Absent, Float, Text };

using gftest::PrintTo;

struct SavedHealthCase {
  const char* name;
  Stored stored;
  float value;
  float health;
  bool warns;
};

// Derives from Level, not Damage, whose SetUp would run the first frame and read the health before
// a case could store one.
class SavedHealth : public Level, public ::testing::WithParamInterface<SavedHealthCase> {};

// A stored health that is not a positive number would kill the character on every reload: it
// counts as missing, with a warning naming the key.
TEST_P(SavedHealth, ANonPositiveOrNonNumberValueCountsAsMissing) {
  const SavedHealthCase& c = GetParam();
  if (c.stored == Stored::Float) engine.prefs().setFloat("PlayerHealth", c.value);
  if (c.stored == Stored::Text) engine.prefs().setString("PlayerHealth", "lots");
  gf::LogCapture log;
  // The first frame reads the value; the second would remove a character whose health had been
  // taken as zero.
  frames(2);
  ASSERT_NE(engine.findPath("Player1"), nullptr) << "alive";
  EXPECT_EQ(hero().max_health, c.health);
  EXPECT_EQ(hero().currentHealth, c.health);
  int warnings = 0;
  for (const gf::LogCapture::Line& line : log.lines()) {
    EXPECT_NE(line.level, gf::LogLevel::Error) << line.text;
    if (line.level == gf::LogLevel::Warning &&
        line.text.find("\"PlayerHealth\"") != std::string::npos)
      ++warnings;
  }
  EXPECT_EQ(warnings, c.warns ? 1 : 0);
}

// Infinity is greater than zero and not-a-number fails every ordering comparison, so a plain sign
// test cannot reject both; each has its own case. An absent key gives the same four hearts, but
// without a warning.
INSTANTIATE_TEST_SUITE_P(
    Values, SavedHealth,
    ::testing::Values(SavedHealthCase{"absent", Stored::Absent, 0, 4, false},
                      SavedHealthCase{"positive", Stored::Float, 2.5f, 2.5f, false},
                      SavedHealthCase{"zero", Stored::Float, 0, 4, true},
                      SavedHealthCase{"negative", Stored::Float, -3, 4, true},
                      SavedHealthCase{"notANumber", Stored::Float, std::nanf(""), 4, true},
                      SavedHealthCase{"infinite", Stored::Float, INFINITY, 4, true},
                      SavedHealthCase{"text", Stored::Text, 0, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace playertest
