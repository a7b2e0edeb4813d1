#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"

namespace gf {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Waiter : Component {
  std::vector<std::int64_t> resumedAt; // frame numbers
  Ref<SceneObject> missing;

  Routine waitScaled(double seconds) {
    co_await waitSeconds(seconds);
    resumedAt.push_back(time().frameCount());
  }
  Routine waitReal(double seconds) {
    co_await waitRealSeconds(seconds);
    resumedAt.push_back(time().frameCount());
  }
  Routine everyFrame(int count) {
    for (int i = 0; i < count; ++i) {
      co_await nextFrame();
      resumedAt.push_back(time().frameCount());
    }
  }
  Routine outer() {
    co_await waitScaled(0.05);
    resumedAt.push_back(-1); // after the inner routine
  }
  Routine noWait() {
    resumedAt.push_back(time().frameCount());
    co_return;
  }
  Routine thenNoWait() {
    co_await nextFrame();
    co_await noWait();
    resumedAt.push_back(time().frameCount());
  }
  Routine touchMissing() {
    co_await nextFrame();
    missing->name(); // throws: the routine ends here
    resumedAt.push_back(time().frameCount());
  }
  Routine marked(int mark, double seconds) {
    co_await waitSeconds(seconds);
    marks.push_back(mark);
  }
  Routine rewaitInside(RoutineHandle other, bool* result) {
    co_await nextFrame();
    *result = rewaitRoutine(other);
  }
  // Frame hooks that put off `rewaited`'s wait, and what each got.
  void onUpdate() override {
    if (rewaitFrames > 0 && rewaitFrames--) rewaits.push_back(rewaitRoutine(rewaited));
  }
  RoutineHandle rewaited;
  int rewaitFrames = 0;
  std::vector<bool> rewaits;
  std::vector<int> marks; // in the order the routines of `marked` ended
  void Mark() { resumedAt.push_back(time().frameCount()); }
  static void describe(Schema<Waiter>& s) { s.method("Mark", &Waiter::Mark); }
};
GF_REGISTER_COMPONENT(Waiter)

class Routines : public ::testing::Test {
protected:
  // Each call makes a new object, so two waiters share one only when a test adds the second
  // component itself.
  Waiter& waiter() { return engine.activeScene().createObject("w").addComponent<Waiter>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.runFrame(kFrame);
  }
  // Built anew for each test, so frame numbers start at 0.
  Engine engine;
};

TEST_F(Routines, ScaledWaitOfATenthResumesInTheSeventhFrameAtSixtyFramesPerSecond) {
  Waiter& w = waiter();
  w.startRoutine(w.waitScaled(0.1)); // started before frame 0, at clock 0
  frames(10);
  EXPECT_EQ(w.resumedAt, (std::vector<std::int64_t>{6}));
}

TEST_F(Routines, ScaledWaitDoesNotProgressWhileTimeIsStopped) {
  Waiter& w = waiter();
  engine.time().setTimeScale(0);
  w.startRoutine(w.waitScaled(0.1));
  frames(30);
  EXPECT_TRUE(w.resumedAt.empty());
  engine.time().setTimeScale(1);
  frames(7);
  // Frames 0 to 29 leave the clock at 0. Frame 30 still reads 0, and six steps later frame 36
  // reads 0.1 s.
  EXPECT_EQ(w.resumedAt, (std::vector<std::int64_t>{36}));
}

// A hold keeps the clock still over a scale set to run it; it lasts until its owner releases it
// or is destroyed, and two holders both have to let go.
TEST_F(Routines, HeldTimeStaysStillUntilEveryHoldIsGone) {
  Waiter& w = waiter();
  SceneObject& menu = engine.activeScene().createObject("menu");
  const Component& pause = menu.addComponent<Waiter>();
  const Component& other = waiter();
  engine.time().hold(pause);
  engine.time().hold(pause);
  engine.time().hold(other);
  w.startRoutine(w.waitScaled(0.1));
  engine.time().setTimeScale(1); // as a step that sets time running would
  frames(20);
  EXPECT_EQ(engine.time().timeScale(), 0.0f);
  EXPECT_TRUE(w.resumedAt.empty());

  engine.time().release(other);
  engine.activeScene().destroy(menu);
  EXPECT_TRUE(engine.time().held()) << "until the end of the frame";
  frames(1);
  EXPECT_FALSE(engine.time().held()) << "a destroyed owner holds nothing";
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  // Frame 20 was still held and dropped the hold at its end, so frame 21 reads 0 and frame 27
  // reads 0.1 s.
  frames(7);
  EXPECT_EQ(w.resumedAt, (std::vector<std::int64_t>{27}));
}

TEST_F(Routines, RealTimeWaitGoesOnWhileTimeIsStopped) {
  Waiter& w = waiter();
  engine.time().setTimeScale(0);
  w.startRoutine(w.waitReal(0.1));
  // Real time here is the unscaled step given to runFrame, not the wall clock, so six steps make
  // 0.1 s.
  frames(10);
  EXPECT_EQ(w.resumedAt, (std::vector<std::int64_t>{6}));
}

TEST_F(Routines, FrameWaitsResumeOncePerFrame) {
  Waiter& w = waiter();
  w.startRoutine(w.everyFrame(3));
  frames(5);
  // The first wait is over in frame 0 already, because the routine reached it before that frame
  // ran.
  EXPECT_EQ(w.resumedAt, (std::vector<std::int64_t>{0, 1, 2}));
}

TEST_F(Routines, AwaitedRoutineRunsToItsEndFirst) {
  Waiter& w = waiter();
  w.startRoutine(w.outer());
  frames(5);
  EXPECT_EQ(w.resumedAt, (std::vector<std::int64_t>{3, -1}));
}

TEST_F(Routines, AParentWhoseChildEndsAtOnceGoesOnInTheSameFrame) {
  // The parent starts to wait for its child during a pass in which no routine waited for one.
  Waiter& w = waiter();
  w.startRoutine(w.thenNoWait());
  frames(3);
  EXPECT_EQ(w.resumedAt, (std::vector<std::int64_t>{0, 0}));
}

TEST_F(Routines, DestroyedOrDeactivatedObjectsRoutinesNeverResume) {
  for (bool destroy : {true, false}) {
    Waiter& w = waiter();
    w.startRoutine(w.waitScaled(0.05));
    EXPECT_EQ(engine.activeScene().routines().count(), 1u);
    if (destroy)
      engine.activeScene().destroy(w.object());
    else
      w.object().setActive(false);
    frames(10);
    EXPECT_EQ(engine.activeScene().routines().count(), 0u);
    // After a destroy, w no longer refers to a live component, so only the deactivated one may be
    // touched again.
    if (!destroy) {
      w.object().setActive(true);
      frames(10);
      EXPECT_TRUE(w.resumedAt.empty()) << "a deactivation ends the routine for good";
      engine.activeScene().destroy(w.object());
      frames(1);
    }
  }
}

TEST_F(Routines, StopEndsOnlyTheRoutineItNames) {
  Waiter& w = waiter();
  RoutineHandle first = w.startRoutine(w.waitScaled(0.05));
  w.startRoutine(w.waitScaled(0.05));
  w.stopRoutine(first);
  frames(5);
  EXPECT_EQ(w.resumedAt.size(), 1u);
  w.startRoutine(w.waitScaled(0.05));
  w.stopAllRoutines();
  frames(5);
  EXPECT_EQ(w.resumedAt.size(), 1u);
}

// An unset reference is a fault of the scene (an error); a target destroyed in play is not.
TEST_F(Routines, MissingReferenceEndsTheRoutineWithOneLogLine) {
  for (const bool destroyedInPlay : {false, true}) {
    SCOPED_TRACE(destroyedInPlay ? "destroyed in play" : "unset");
    LogCapture log;
    Waiter& w = waiter();
    if (destroyedInPlay) {
      SceneObject& target = engine.activeScene().createObject("target");
      w.missing = Ref<SceneObject>(target);
      engine.activeScene().destroy(target);
      frames(1); // gone at the end of this frame
    }
    w.startRoutine(w.touchMissing());
    frames(3);
    EXPECT_TRUE(w.resumedAt.empty());
    // Three frames ran, so a single line also shows that the ended routine is not tried again.
    ASSERT_EQ(log.count("missing reference"), 1);
    EXPECT_EQ(log.lines().back().level, destroyedInPlay ? LogLevel::Info : LogLevel::Error);
    EXPECT_EQ(engine.activeScene().routines().count(), 0u);
  }
}

TEST_F(Routines, StoppingAWaitingRoutineEndsTheRoutineItAwaits) {
  Waiter& w = waiter();
  RoutineHandle outer = w.startRoutine(w.outer());
  // Two already, before a frame has run: starting a routine runs it up to its first wait.
  EXPECT_EQ(engine.activeScene().routines().count(), 2u); // the outer one and its inner wait
  w.stopRoutine(outer);
  frames(5);
  EXPECT_TRUE(w.resumedAt.empty());
  EXPECT_EQ(engine.activeScene().routines().count(), 0u);
}

TEST_F(Routines, RestartingEveryFrameAmongManyKeepsEveryOtherRoutineOnTime) {
  std::vector<Waiter*> others;
  for (int i = 0; i < 50; ++i) {
    others.push_back(&waiter());
    others.back()->startRoutine(others.back()->waitScaled(0.1));
  }
  Waiter& restarter = waiter();
  Waiter& neighbour = restarter.object().addComponent<Waiter>();
  neighbour.startRoutine(neighbour.waitScaled(0.1));
  RoutineHandle h = restarter.startRoutine(restarter.waitScaled(0.05));
  for (int i = 0; i < 10; ++i) {
    restarter.stopRoutine(h);
    h = restarter.startRoutine(restarter.waitScaled(0.05));
    frames(1);
    // 50 others, the neighbour and the restarter make 52. In frame 6 the 51 waits of 0.1 s end and
    // one routine is left.
    EXPECT_EQ(engine.activeScene().routines().count(), i < 6 ? 52u : 1u) << "frame " << i;
  }
  EXPECT_TRUE(restarter.resumedAt.empty()) << "each restart put its wait off again";
  for (Waiter* o : others)
    EXPECT_EQ(o->resumedAt, (std::vector<std::int64_t>{6}));
  EXPECT_EQ(neighbour.resumedAt, (std::vector<std::int64_t>{6}));

  // Ending one component's routines leaves its neighbour's on the same object alone.
  neighbour.startRoutine(neighbour.waitScaled(0.05));
  // The last restart, before frame 9, would come due in frame 12, within the five frames run next;
  // the neighbour's new wait ends in frame 13.
  restarter.stopAllRoutines();
  frames(5);
  EXPECT_EQ(neighbour.resumedAt.size(), 2u);
  EXPECT_TRUE(restarter.resumedAt.empty());
}

// A restart is a stop and a start, except that a suspended routine keeps its handle and its
// place in the order routines resume in.
TEST_F(Routines, RestartReplacesASuspendedRoutineInItsPlace) {
  Waiter& w = waiter();
  Waiter& other = w.object().addComponent<Waiter>();
  RoutineHandle first = w.startRoutine(w.marked(1, 0.05));
  other.startRoutine(w.marked(2, 0.05));
  frames(1);
  const RoutineHandle again = w.restartRoutine(first, w.marked(3, 0.05));
  EXPECT_EQ(again, first);
  EXPECT_EQ(engine.activeScene().routines().count(), 2u);
  frames(3);
  EXPECT_EQ(w.marks, (std::vector<int>{2})) << "the replaced routine never resumes";
  frames(1);
  EXPECT_EQ(w.marks, (std::vector<int>{2, 3}));

  // Its own routine stays first among routines that are due in the same frame.
  first = w.startRoutine(w.marked(4, 0.05));
  other.startRoutine(w.marked(5, 0.05));
  EXPECT_EQ(w.restartRoutine(first, w.marked(6, 0.05)), first);
  frames(4);
  EXPECT_EQ(w.marks, (std::vector<int>{2, 3, 6, 5}));

  // The routine the replaced one awaited ends with it.
  const RoutineHandle outer = w.startRoutine(w.outer());
  EXPECT_EQ(w.restartRoutine(outer, w.marked(7, 0.05)), outer);
  EXPECT_EQ(engine.activeScene().routines().count(), 1u);
  frames(5);
  EXPECT_TRUE(w.resumedAt.empty());
  EXPECT_EQ(w.marks.back(), 7);
}

TEST_F(Routines, ARoutineRewaitedInAFrameResumesInTheFrameAfter) {
  Waiter& w = waiter();
  w.rewaited = w.startRoutine(w.everyFrame(3));
  w.rewaitFrames = 2;
  frames(5);
  EXPECT_EQ(w.rewaits, (std::vector<bool>{true, true}));
  EXPECT_EQ(w.resumedAt, (std::vector<std::int64_t>{2, 3, 4})) << "frames 0 and 1 put off";
  EXPECT_FALSE(w.rewaitRoutine(w.rewaited)) << "ended";
}

TEST_F(Routines, OnlyAFrameWaitOfTheComponentsOwnOutsideAnyStepIsRewaited) {
  Waiter& w = waiter();
  Waiter& other = w.object().addComponent<Waiter>();
  const RoutineHandle seconds = w.startRoutine(w.marked(1, 0.05));
  const RoutineHandle foreign = other.startRoutine(other.everyFrame(3));
  const RoutineHandle mine = w.startRoutine(w.everyFrame(3));
  bool inside = true;
  w.startRoutine(w.rewaitInside(mine, &inside));
  EXPECT_FALSE(w.rewaitRoutine(seconds));
  EXPECT_FALSE(w.rewaitRoutine(foreign));
  EXPECT_FALSE(w.rewaitRoutine({}));
  frames(1);
  EXPECT_FALSE(inside) << "inside a routine step";
  EXPECT_EQ(w.resumedAt, (std::vector<std::int64_t>{0})) << "the declined ones go on";
  EXPECT_EQ(other.resumedAt, (std::vector<std::int64_t>{0}));
}

TEST_F(Routines, RestartOfAnEndedOrForeignRoutineStartsAnew) {
  Waiter& w = waiter();
  Waiter& other = w.object().addComponent<Waiter>();
  const RoutineHandle ended = w.startRoutine(w.marked(1, 0));
  frames(1);
  const RoutineHandle fresh = w.restartRoutine(ended, w.marked(2, 0.05));
  EXPECT_NE(fresh, ended);
  const RoutineHandle foreign = other.startRoutine(other.marked(3, 0.05));
  const RoutineHandle mine = w.restartRoutine(foreign, w.marked(4, 0.05));
  EXPECT_NE(mine, foreign);
  EXPECT_TRUE(engine.activeScene().routines().running(foreign)) << "not this component's";
  EXPECT_TRUE(w.restartRoutine({}, w.marked(5, 0.05)));
  frames(4);
  EXPECT_EQ(w.marks, (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(other.marks, (std::vector<int>{3}));
}

// Ids are reused slots; a handle kept past its routine's end must not reach the routine that
// took its slot, nor must a routine of an object that went reach one of a newcomer.
TEST_F(Routines, AStaleHandleNeverStopsTheRoutineThatTookItsPlace) {
  Waiter& w = waiter();
  const RoutineHandle old = w.startRoutine(w.waitScaled(0.05));
  w.stopRoutine(old);
  frames(1); // the stopped routine's slot is free again
  const RoutineHandle now = w.startRoutine(w.waitScaled(0.05));
  EXPECT_NE(now, old);
  EXPECT_FALSE(engine.activeScene().routines().running(old));
  w.stopRoutine(old);
  EXPECT_TRUE(engine.activeScene().routines().running(now));
  frames(5);
  EXPECT_EQ(w.resumedAt.size(), 1u);

  // An object destroyed with its routines; a newcomer's routine runs whatever the addresses.
  engine.activeScene().destroy(w.object());
  frames(1);
  Waiter& next = waiter();
  next.startRoutine(next.everyFrame(3));
  engine.activeScene().routines().stop(now); // stale: its routine went with its object
  frames(4);
  EXPECT_EQ(next.resumedAt.size(), 3u);
}

TEST_F(Routines, InvokeCallsAMethodByNameAfterAScaledDelay) {
  Waiter& w = waiter();
  w.invoke("Mark", 0.1f);
  w.invoke("Mark", 0.5f);
  w.cancelInvoke("");
  w.invoke("Mark", 0.1f);
  frames(10);
  // Two calls for 0.1 s were made, one on each side of the cancel, but just one entry arrives. A
  // delay of 0.5 s would fall in frame 30.
  EXPECT_EQ(w.resumedAt, (std::vector<std::int64_t>{6}));
}

TEST_F(Routines, InvokesRunWhenDueWhateverTheOrderTheyCameIn) {
  Waiter& w = waiter();
  Waiter& gone = waiter(); // its call leaves with it
  w.invoke("Mark", 0.5f);
  gone.invoke("Mark", 0.05f);
  engine.activeScene().destroy(gone.object());
  frames(2);
  w.invoke("Mark", 0.1f); // later, but due before the first
  frames(40);
  EXPECT_EQ(w.resumedAt, (std::vector<std::int64_t>{8, 30}));
}

} // namespace
} // namespace gf
