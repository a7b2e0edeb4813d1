/*
 * Checks how the engine turns frame time into fixed physics steps when the time scale, the step
 * length or the frame is extreme. The fixture puts one step counter into the active scene. The
 * tests set values through the engine's time object, then read them back or run a frame and
 * compare how many steps the counter saw.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"

namespace gf {
namespace {

struct StepCounter : Component {
  int steps = 0;
  void onFixedStep() override { ++steps; }
};

class FrameBudget : public ::testing::Test {
protected:
  // The counter refers to a component inside the engine, so the engine must be declared, and so
  // built, before it.
  FrameBudget() : counter(engine.activeScene().createObject("c").addComponent<StepCounter>()) {}
  int stepsOfFrame(float dt) {
    const int before = counter.steps;
    engine.runFrame(dt);
    return counter.steps - before;
  }
  Engine engine;
  StepCounter& counter;
};

TEST_F(FrameBudget, TimeScaleIsClampedToItsRange) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float set, got;
  };
  for (const Case c :
       {Case{kInf, Time::kMaxTimeScale}, Case{1e6f, Time::kMaxTimeScale}, Case{2.5f, 2.5f},
        Case{-1, 0}, Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    engine.time().setTimeScale(c.set);
    EXPECT_EQ(engine.time().timeScale(), c.got) << c.set;
  }
}

TEST_F(FrameBudget, FixedStepIsClampedToItsRange) {
  struct Case {
    float set, got;
  };
  for (const Case c : {Case{1e-30f, Time::kMinFixedDeltaTime}, Case{0, Time::kMinFixedDeltaTime},
                       Case{-1, Time::kMinFixedDeltaTime}, Case{0.01f, 0.01f},
                       Case{5, Time::kMaxFixedDeltaTime}}) {
    engine.time().setFixedDeltaTime(c.set);
    EXPECT_EQ(engine.time().fixedDeltaTime(), c.got) << c.set;
  }
}

TEST_F(FrameBudget, StepsOfOneFrameAreBoundedAndTheBacklogIsDropped) {
  engine.time().setTimeScale(std::numeric_limits<float>::infinity());
  engine.time().setFixedDeltaTime(1e-30f);
  // An infinite scale and a tiny step are clamped first, yet still ask for more steps than one
  // frame may take.
  EXPECT_EQ(stepsOfFrame(Time::kMaxFrameTime), Time::kMaxStepsPerFrame);
  // The time owed beyond the bound is gone: an ordinary frame takes its own steps only.
  engine.time().setTimeScale(1);
  engine.time().setFixedDeltaTime(0.02f);
  EXPECT_EQ(stepsOfFrame(0.02f), 1);
  EXPECT_EQ(stepsOfFrame(0.01f), 0);
  EXPECT_EQ(stepsOfFrame(0.01f), 1);
}

TEST_F(FrameBudget, FramesWithinTheBoundKeepEveryStep) {
  engine.time().setFixedDeltaTime(0.02f);
  engine.time().setTimeScale(10);
  // 1/3 s at ten times speed is 166 whole steps, below the bound; the rest carries over.
  EXPECT_EQ(stepsOfFrame(Time::kMaxFrameTime), 166);
  // The frame before left 3.333 - 166 * 0.02 = 0.013 s; adding 0.002 * 10 = 0.02 s gives 0.033 s,
  // one step.
  EXPECT_EQ(stepsOfFrame(0.002f), 1);
}

} // namespace
} // namespace gf
