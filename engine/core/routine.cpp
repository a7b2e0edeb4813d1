#include "engine/core/routine.hpp"

#include <algorithm>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"

namespace gf {
namespace {

// Clocks are sums of float frame times; a whole number of frames must not miss its mark by
// rounding.
constexpr double kClockSlack = 1e-6;

} // namespace

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : m_entries)
    if (e.handle) e.handle.destroy();
}

std::uint64_t RoutineScheduler::add(Routine::Handle h, Component& owner, std::uint64_t parent) {
  Entry e;
  e.id = m_nextId++;
  e.handle = h;
  e.owner = Ref<Component>(owner);
  e.object = &owner.object();
  e.parent = parent;
  m_entries.push_back(e);
  return e.id;
}

RoutineHandle RoutineScheduler::start(Routine routine, Component& owner, const Clock& now) {
  if (!routine.valid()) return {};
  // An inactive object cannot run routines.
  if (!owner.object().activeInHierarchy()) return {};
  const std::uint64_t id = add(routine.release(), owner, 0);
  step(id, now);
  return {id};
}

RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) {
  for (Entry& e : m_entries)
    if (e.id == id) return &e;
  return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) const {
  for (const Entry& e : m_entries)
    if (e.id == id) return &e;
  return nullptr;
}

void RoutineScheduler::step(std::uint64_t id, const Clock& now) {
  for (;;) {
    Entry* e = find(id);
    if (!e || e->done || !e->handle) return;
    Routine::Handle h = e->handle;
    m_running.push_back(id);
    h.promise().wait = WaitKind::None;
    h.resume();
    m_running.pop_back();

    e = find(id); // the vector may have grown while the routine ran
    if (!e) return;
    if (e->done) { // stopped from inside its own step
      finish(*e);
      return;
    }
    auto& promise = h.promise();
    if (promise.error) {
      try {
        std::rethrow_exception(promise.error);
      } catch (const MissingReference& ex) {
        Log::write(ex.targetDestroyed() ? LogLevel::Info : LogLevel::Error,
                   std::string("routine of ") + e->object->name() + " stopped: " + ex.what());
      } catch (const std::exception& ex) {
        Log::error(std::string("routine of ") + e->object->name() + " stopped: " + ex.what());
      }
      e->done = true;
      finish(*e);
      return;
    }
    if (h.done()) {
      e->done = true;
      finish(*e);
      return;
    }
    e->wait = promise.wait;
    e->frame = now.frame;
    if (promise.wait == WaitKind::Seconds) e->until = now.scaled + promise.seconds;
    if (promise.wait == WaitKind::RealSeconds) e->until = now.real + promise.seconds;
    if (promise.wait != WaitKind::Child) return;

    Routine::Handle child = std::exchange(promise.child, {});
    Component* owner = e->owner.get();
    if (!owner) {
      child.destroy();
      return;
    }
    const std::uint64_t childId = add(child, *owner, id);
    step(childId, now);
    // A child that ran to its end at once lets the parent go straight on.
    if (find(childId)) return;
  }
}

void RoutineScheduler::finish(Entry& e) {
  if (e.handle) e.handle.destroy();
  e.handle = {};
  e.done = true;
  // Stop the child this routine waits for, if any.
  for (Entry& c : m_entries)
    if (c.parent == e.id && !c.done) {
      c.done = true;
      if (!isRunning(c.id)) finish(c);
    }
}

bool RoutineScheduler::ready(const Entry& e, const Clock& now) const {
  switch (e.wait) {
  case WaitKind::Seconds: return now.scaled + kClockSlack >= e.until;
  case WaitKind::RealSeconds: return now.real + kClockSlack >= e.until;
  case WaitKind::Frame: return now.frame > e.frame;
  case WaitKind::Child: return false; // the child resumes its parent when it ends
  case WaitKind::None: return true;
  }
  return false;
}

void RoutineScheduler::resume(const Clock& now) {
  // Routines started while this runs wait for the next pass: they already ran to their first
  // wait.
  const std::size_t count = m_entries.size();
  for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
    Entry& e = m_entries[i];
    if (e.done || !e.handle || !ready(e, now)) continue;
    const std::uint64_t id = e.id;
    step(id, now);
  }
  // Parents whose child ended during this pass go on now.
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    Entry& e = m_entries[i];
    if (e.done || e.wait != WaitKind::Child) continue;
    const std::uint64_t id = e.id;
    const bool childLeft = std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& c) {
      return c.parent == id && !c.done;
    });
    if (!childLeft) step(id, now);
  }
  purge();
}

bool RoutineScheduler::isRunning(std::uint64_t id) const {
  return std::find(m_running.begin(), m_running.end(), id) != m_running.end();
}

void RoutineScheduler::purge() {
  if (!m_running.empty()) return;
  std::erase_if(m_entries, [](const Entry& e) { return e.done && !e.handle; });
}

void RoutineScheduler::stop(RoutineHandle handle, const Component* owner) {
  Entry* e = find(handle.id);
  if (!e || e->done) return;
  if (owner && e->owner.get() != owner) return;
  e->done = true;
  if (!isRunning(e->id)) finish(*e);
}

void RoutineScheduler::stopAll(const Component& owner) {
  for (Entry& e : m_entries)
    if (!e.done && e.owner.get() == &owner) {
      e.done = true;
      if (!isRunning(e.id)) finish(e);
    }
}

void RoutineScheduler::stopAll(const SceneObject& object) {
  for (Entry& e : m_entries)
    if (!e.done && e.object == &object) {
      e.done = true;
      if (!isRunning(e.id)) finish(e);
    }
}

bool RoutineScheduler::running(RoutineHandle handle) const {
  const Entry* e = find(handle.id);
  return e && !e->done;
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.done; }));
}

} // namespace gf
