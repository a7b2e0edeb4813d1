#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/coroutine.hpp"
#include "engine/core/ref.hpp"

namespace gf {

class Component;
class SceneObject;

/// How a suspended routine waits.
enum class WaitKind { None, Seconds, RealSeconds, Frame, Child };

/// A timed routine: a coroutine that a component starts with `startRoutine`. It waits with
/// `co_await waitSeconds(s)` (scaled time), `co_await waitRealSeconds(s)`, `co_await nextFrame()`
/// or `co_await otherRoutine()` (runs the other routine to its end first). Keep routines as
/// member functions; a capturing lambda coroutine would outlive its captures.
class Routine {
public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double seconds = 0;
    std::coroutine_handle<promise_type> child; // set while handing over a child routine
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    // Frames come from a pool of their sizes: a routine restarted every frame then allocates
    // nothing once the pool holds its size.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  /// Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(m_handle, {}); }
  bool valid() const { return static_cast<bool>(m_handle); }

  /// Awaiting a routine hands it to the scheduler, which runs it before the awaiting one goes on.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(Handle parent) {
      parent.promise().wait = WaitKind::Child;
      parent.promise().child = child;
    }
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
  void reset() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  Handle m_handle;
};

/// Identifies a running routine; stale handles are harmless.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = kind;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

/// Resumes in the first frame whose scaled clock is at least `seconds` past the clock of the
/// frame in which the wait began. Does not progress while the time scale is 0.
inline WaitAwaiter waitSeconds(double seconds) { return {WaitKind::Seconds, seconds}; }
/// As `waitSeconds`, on the unscaled clock.
inline WaitAwaiter waitRealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds}; }
/// Resumes in the next frame.
inline WaitAwaiter nextFrame() { return {WaitKind::Frame, 0}; }

/// Runs the routines of one scene. Owned by the scene; components use `Component::startRoutine`.
class RoutineScheduler {
public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// The clocks and frame number that new waits measure from and that `resume` compares with.
  struct Clock {
    double scaled = 0;
    double real = 0;
    std::int64_t frame = 0;
  };

  RoutineHandle start(Routine routine, Component& owner, const Clock& now);
  /// As `stop(handle, &owner)` then `start(routine, owner, now)`, except that a suspended
  /// routine of `owner` keeps its id and its place in the resume order: `routine` takes over
  /// its entry. A routine restarted every frame then costs one resume and nothing else.
  RoutineHandle restart(RoutineHandle handle, Routine routine, Component& owner, const Clock& now);
  /// Whether `handle` is a routine of `owner` suspended on `nextFrame()`, outside any routine
  /// step; if so, its wait starts over at `now` and it resumes in the frame after. A component
  /// that restarts a routine every frame and can run the fresh routine's first step itself keeps
  /// the suspended one this way instead of making a new one.
  bool rewait(RoutineHandle handle, const Component& owner, const Clock& now);
  /// Resumes every routine whose wait is over.
  void resume(const Clock& now);
  void stop(RoutineHandle handle, const Component* owner = nullptr);
  void stopAll(const Component& owner);
  void stopAll(const SceneObject& object);
  bool running(RoutineHandle handle) const;
  std::size_t count() const;

private:
  // One cache line, so that a pass over many routines reads one line each.
  struct alignas(64) Entry {
    std::uint64_t id = 0;
    Routine::Handle handle;
    Ref<Component> owner;
    const SceneObject* object = nullptr;
    std::uint64_t child = 0; // the routine this one waits for, if any
    // When the wait ends: the clock it ends at (waits for seconds), or else the frame it
    // began in.
    union {
      double until;
      std::int64_t frame = 0;
    };
    WaitKind wait = WaitKind::None;
    bool done = false;
  };
  static_assert(sizeof(Entry) == 64);

  std::uint64_t add(Routine::Handle h, Component& owner);
  void step(std::uint64_t id, const Clock& now);
  Entry* find(std::uint64_t id);
  const Entry* find(std::uint64_t id) const;
  void end(Entry& e);
  void finish(Entry& e);
  bool ready(const Entry& e, const Clock& now) const;
  void purge();
  bool isRunning(std::uint64_t id) const;

  // An id is a slot number (low half, from 1) and the slot's use count (high half), so a
  // stale id never finds the slot's next routine.
  struct Slot {
    std::uint32_t generation = 0;
    std::uint32_t entry = 0; // index in m_entries while the slot is in use
    bool used = false;
  };

  // Entries stay in start order (the order they resume in); finding one by id, and an object's
  // routines, goes through the indexes so that stopping costs the same however many run.
  std::vector<Entry> m_entries;
  std::vector<Slot> m_slots;
  std::vector<std::uint32_t> m_freeSlots;
  // An object's list stays, empty, when its routines end, until the object stops them all
  // (destroyed or deactivated): objects that restart a routine every frame reuse it.
  std::unordered_map<const SceneObject*, std::vector<std::uint64_t>> m_byObject;
  std::vector<std::uint64_t> m_running; // routines resumed and not yet suspended, innermost last
  std::size_t m_finished = 0;           // entries ended since the last purge
};

} // namespace gf
