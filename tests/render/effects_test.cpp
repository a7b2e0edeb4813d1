/*
 * Checks the effects that change over time: easing curves, alpha fades, trails and particles. The
 * tests set up a component, step the engine by fixed frames and compare the result with values
 * worked out from the elapsed time. Most of them share one fixture with a single object, while the
 * seed test builds its own engines so that each run starts from the same state.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/presentation.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/trail_emitter.hpp"
#include "engine/render/tween.hpp"

namespace gf {
namespace {

// Each frame lasts a tenth of a second, so frames(3) advances the engine by 0.3 s.
constexpr float kDt = 0.1f;

struct Effects : testing::Test {
  Engine engine;
  SceneObject* object = nullptr;
  void SetUp() override {
    installPresentation(engine);
    object = &engine.activeScene().createObject("Thing");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.runFrame(kDt);
  }
};

TEST(Ease, CurvesRunFromZeroToOne) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InOutSine}) {
    EXPECT_NEAR(applyEase(e, 0), 0, 1e-6);
    EXPECT_NEAR(applyEase(e, 1), 1, 1e-6);
    // Input past the end is held at 1, so a frame that oversteps a fade cannot push the value
    // beyond its target.
    EXPECT_NEAR(applyEase(e, 2), 1, 1e-6);
  }
  EXPECT_NEAR(applyEase(Ease::InOutQuad, 0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(applyEase(Ease::InQuad, 0.5f), 0.25f, 1e-6);
}

TEST_F(Effects, FadeMovesAlphaOverItsDurationAndANewFadeReplacesIt) {
  auto& sr = object->addComponent<SpriteRenderer>();
  Tween::fadeAlpha(sr, 0, 0.5f, Ease::Linear);
  frames(2);
  // Two frames are 0.2 s of 0.5 s, so alpha has gone from 1 to 1 - 0.4 = 0.6.
  EXPECT_NEAR(sr.color.a, 0.6f, 1e-4);
  EXPECT_TRUE(Tween::fading(sr));
  // The new fade starts from where the old one was and the old one stops.
  Tween::fadeAlpha(sr, 1, 0.4f, Ease::Linear);
  frames(2);
  // Starting at 0.6, half of the 0.4 s fade covers half of the remaining 0.4, which gives 0.8. An
  // old fade still running would pull the value towards 0.
  EXPECT_NEAR(sr.color.a, 0.8f, 1e-4);
  frames(3);
  EXPECT_FLOAT_EQ(sr.color.a, 1);
  EXPECT_FALSE(Tween::fading(sr));
}

TEST_F(Effects, FadeFollowsScaledTimeUnlessAskedForRealTime) {
  auto& scaled = object->addComponent<SpriteRenderer>();
  auto& real = engine.activeScene().createObject("Real").addComponent<SpriteRenderer>();
  Tween::fadeAlpha(scaled, 0, 0.2f, Ease::Linear);
  Tween::fadeAlpha(real, 0, 0.2f, Ease::Linear, true);
  // With time stopped, the scaled fade stays at its start, while the one asked for real time
  // finishes its 0.2 s within three frames.
  engine.time().setTimeScale(0);
  frames(3);
  EXPECT_FLOAT_EQ(scaled.color.a, 1);
  EXPECT_FLOAT_EQ(real.color.a, 0);
}

TEST_F(Effects, TrailRecordsThePathAndFadesOnceEmissionStops) {
  auto& trail = object->addComponent<TrailEmitter>();
  // The three points below are laid over 0.3 s, so the oldest has not yet expired when the
  // sections are read.
  trail.time = 0.35f;
  trail.startWidth = 1;
  trail.endWidth = 0;
  for (int i = 0; i < 3; ++i) {
    object->transform().setPosition({static_cast<float>(i), 0, 0});
    frames(1);
  }
  std::vector<TrailEmitter::Section> s = trail.sections();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s.front().position, (Vec2{0, 0}));
  EXPECT_EQ(s.back().position, (Vec2{2, 0}));
  EXPECT_GT(s.back().halfWidth, s.front().halfWidth); // the head is widest
  EXPECT_LT(s.front().color.a, s.back().color.a);
  trail.emitting = false;
  object->transform().setPosition({9, 0, 0});
  frames(1);
  EXPECT_EQ(trail.sections().back().position, (Vec2{2, 0})); // not drawn to the object now
  // The newest point is now about 0.5 s old, past the 0.35 s limit, so none are left.
  frames(4);
  EXPECT_EQ(trail.pointCount(), 0u);
}

TEST_F(Effects, ParticlesPlayBurstLiveAndStop) {
  auto& p = object->addComponent<ParticleEmitter>(); // plays on awake
  EXPECT_TRUE(p.isPlaying());
  // The emitter began with its default settings as soon as it was added, so it is stopped and
  // emptied before the counts below can be exact.
  p.Stop();
  p.Clear();
  p.rateOverTime = 20;
  p.startLifetime = 0.35f;
  p.bursts = {{0, 5}, {0.25f, 3}};
  p.startColor = {1, 0, 0, 1};
  p.endColor = {0, 0, 1, 0};
  p.Play();
  EXPECT_EQ(p.particleCount(), 5); // the burst at 0
  frames(1);
  EXPECT_EQ(p.particleCount(), 7); // + 2 from the rate
  frames(2);
  EXPECT_EQ(p.particleCount(), 5 + 6 + 3); // the burst at 0.25 s came; none died yet
  frames(1);
  EXPECT_EQ(p.particleCount(), 6 + 3 + 2); // the first burst died at 0.35 s
  const auto& first = p.particles().front();
  EXPECT_NEAR(p.colorOf(first).r, 1 - first.age / 0.35f, 1e-4);
  // Stop ends emission but leaves living particles to run out, and four frames outlast their 0.35
  // s lifetime.
  p.Stop();
  frames(4);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(Effects, AStopActionRemovesTheObjectOnceTheLastParticleIsGone) {
  struct Case {
    const char* what;
    StopAction action;
    bool playOnAwake;
    bool looping;
    bool removed;
  };
  // Removal needs all three together: a Destroy action, an emitter that has played, and a cycle
  // that ends.
  const Case cases[] = {
      {"destroy after one cycle", StopAction::Destroy, true, false, true},
      {"no stop action", StopAction::None, true, false, false},
      {"never played", StopAction::Destroy, false, false, false},
      {"looping never stops", StopAction::Destroy, true, true, false},
  };
  for (const Case& c : cases) {
    SceneObject& o = engine.activeScene().createObject(c.what);
    o.setActive(false); // set up before it wakes and plays on awake
    auto& p = o.addComponent<ParticleEmitter>();
    p.stopAction = c.action;
    p.playOnAwake = c.playOnAwake;
    p.looping = c.looping;
    p.duration = 0.2f;
    // With no steady rate, the burst's four particles are the only ones in a cycle, so the last
    // death falls at a known time.
    p.rateOverTime = 0;
    p.startLifetime = 0.45f;
    p.bursts = {{0, 4}};
    o.setActive(true);
    // The reference turns null once the object is destroyed, so it can be tested afterwards where
    // a plain pointer would dangle.
    const Ref<SceneObject> ref(o);
    frames(4); // stopped at 0.2 s; the burst lives until 0.45 s
    EXPECT_TRUE(ref) << c.what << ": particles are still out";
    frames(3);
    EXPECT_EQ(ref == nullptr, c.removed) << c.what;
    if (ref) engine.activeScene().destroy(*ref);
    frames(1);
  }
}

TEST_F(Effects, ParticlesMoveAtTheirSpeedWithinTheSpreadAndRepeatWithTheSeed) {
  auto positions = [](std::uint64_t seed) {
    EngineOptions options;
    options.seed = seed;
    Engine engine(options);
    installPresentation(engine);
    auto& p = engine.activeScene().createObject("Dust").addComponent<ParticleEmitter>();
    // Stopped so that the frame below adds no particles of its own to the 20 emitted by hand.
    p.Stop();
    p.startSpeed = 2;
    p.spreadAngle = 90; // around up: within 45 degrees of +y
    p.Emit(20);
    engine.runFrame(0.25f);
    std::vector<Vec2> out;
    for (const auto& q : p.particles())
      out.push_back(q.position);
    return out;
  };
  const std::vector<Vec2> a = positions(7);
  for (Vec2 q : a) {
    EXPECT_NEAR(q.length(), 0.5f, 1e-4);
    // The lowest direction allowed is 45 degrees from straight up, where y is 0.5 * cos 45, about
    // 0.354.
    EXPECT_GE(q.y, 0.5f * 0.7071f - 1e-4);
  }
  EXPECT_EQ(positions(7), a);
  EXPECT_NE(positions(8), a);
}

} // namespace
} // namespace gf
