#include "engine/render/camera_shake.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/sound/soundManager.hpp"
#include "tests/player/level_fixture.hpp"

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
  frames(69);
  EXPECT_FALSE(hero().canTakeDamage);
  frames(1); // 1.5 s
  EXPECT_TRUE(hero().canTakeDamage);
}

TEST_F(Damage, KnockbackPushesAwayFromTheFacing) {
  for (int dir : {0, 1}) {
    hero().dir = dir;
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
  EXPECT_THROW(hero().playerTakeDamage(1), gf::MissingReference);
  EXPECT_EQ(shakes(), 1u);
  EXPECT_EQ(hero().currentHealth, 4.0f);
  EXPECT_TRUE(hero().canTakeDamage);
}

TEST_F(Damage, ZeroHealthEndsTheCharacterInItsNextFrame) {
  hero().currentHealth = 1;
  hero().playerTakeDamage(1);
  const gf::Vec3 at = object("Player1").transform().position();
  frames(1);
  EXPECT_EQ(engine.findPath("Player1"), nullptr);
  ASSERT_TRUE(soundManager::instance);
  EXPECT_TRUE(soundManager::instance->deathSound->isPlaying());
  gf::SceneObject* effect = engine.find("DeathEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(effect->transform().position().x, at.x, 0.05f);
}

TEST_F(Level, SavedHealthOfZeroDiesOnTheFirstFrame) {
  engine.prefs().setFloat("PlayerHealth", 0.0f);
  frames(1);
  EXPECT_EQ(engine.findPath("Player1"), nullptr);
}

} // namespace
} // namespace playertest
