#include "engine/core/routine.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"

namespace gf {
namespace {

// Clocks are sums of float frame times; a whole number of frames must not miss its mark by
// rounding.
constexpr double kClockSlack = 1e-6;

// Frames up to this size are pooled, in steps of kFrameStep bytes.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kPooledFrameSize = 4096;

/// Freed routine frames by size step. Routines run on the engine's one thread. The pool lives
/// as long as the process, so a frame freed as the process ends still finds it.
std::vector<std::vector<void*>>& framePool() {
  static auto& pool = *new std::vector<std::vector<void*>>(kPooledFrameSize / kFrameStep);
  return pool;
}

std::uint32_t slotOf(std::uint64_t id) { return static_cast<std::uint32_t>(id) - 1; }
std::uint32_t generationOf(std::uint64_t id) { return static_cast<std::uint32_t>(id >> 32); }

} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  if (size > kPooledFrameSize) return ::operator new(size);
  std::vector<void*>& list = framePool()[(size - 1) / kFrameStep];
  if (list.empty()) return ::operator new(((size - 1) / kFrameStep + 1) * kFrameStep);
  void* frame = list.back();
  list.pop_back();
  return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  if (size > kPooledFrameSize) return ::operator delete(frame);
  std::vector<void*>& list = framePool()[(size - 1) / kFrameStep];
  try {
    list.push_back(frame);
  } catch (...) { // no room to keep it: back to the heap
    ::operator delete(frame);
  }
}

// Entries own their coroutines, and a suspended one is not freed by itself. `finish` clears the
// handle, so none is destroyed twice.
RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : m_entries)
    if (e.handle) e.handle.destroy();
}

std::uint64_t RoutineScheduler::add(Routine::Handle h, Component& owner) {
  if (m_freeSlots.empty()) {
    m_freeSlots.push_back(static_cast<std::uint32_t>(m_slots.size()));
    m_slots.emplace_back();
  }
  const std::uint32_t slot = m_freeSlots.back();
  m_freeSlots.pop_back();
  Slot& s = m_slots[slot];
  ++s.generation;
  s.entry = static_cast<std::uint32_t>(m_entries.size());
  s.used = true;
  Entry e;
  e.id = static_cast<std::uint64_t>(s.generation) << 32 | (slot + 1);
  e.handle = h;
  e.owner = Ref<Component>(owner);
  e.object = &owner.object();
  m_byObject[e.object].push_back(e.id);
  m_entries.push_back(std::move(e));
  return m_entries.back().id;
}

RoutineHandle RoutineScheduler::start(Routine routine, Component& owner, const Clock& now) {
  if (!routine.valid()) return {};
  // An inactive object cannot run routines.
  if (!owner.object().activeInHierarchy()) return {};
  // The first step happens before `start` returns. A routine that ends within it still yields a
  // handle, for which `running` is false.
  const std::uint64_t id = add(routine.release(), owner);
  step(id, now);
  return {id};
}

RoutineHandle RoutineScheduler::restart(RoutineHandle handle, Routine routine, Component& owner,
                                        const Clock& now) {
  // Inside a routine step (a pass of `resume` among them) the entry may be one the pass has
  // yet to reach, so the new routine could resume twice in a frame: it goes last instead.
  Entry* e = find(handle.id);
  if (!e || e->done || e->owner.get() != &owner || !m_running.empty() || !routine.valid() ||
      !owner.object().activeInHierarchy()) {
    stop(handle, &owner);
    return start(std::move(routine), owner, now);
  }
  if (Entry* child = find(e->child)) end(*child);
  e->child = 0;
  e->handle.destroy();
  e->handle = routine.release();
  step(e->id, now);
  return handle;
}

bool RoutineScheduler::rewait(RoutineHandle handle, const Component& owner, const Clock& now) {
  // Inside a routine step the entry may be one the pass has yet to reach; a restart there goes
  // last (see `restart`), so this one declines.
  Entry* e = find(handle.id);
  if (!e || e->done || e->wait != WaitKind::Frame || !m_running.empty() ||
      e->owner.get() != &owner || !owner.object().activeInHierarchy())
    return false;
  e->frame = now.frame;
  return true;
}

RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) {
  return const_cast<Entry*>(std::as_const(*this).find(id));
}

const RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) const {
  const std::uint32_t slot = slotOf(id);
  if (id == 0 || slot >= m_slots.size()) return nullptr;
  const Slot& s = m_slots[slot];
  return s.used && s.generation == generationOf(id) ? &m_entries[s.entry] : nullptr;
}

void RoutineScheduler::step(std::uint64_t id, const Clock& now) {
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
  if (promise.wait == WaitKind::Seconds)
    e->until = now.scaled + promise.seconds;
  else if (promise.wait == WaitKind::RealSeconds)
    e->until = now.real + promise.seconds;
  else
    e->frame = now.frame;
  if (promise.wait != WaitKind::Child) return;

  Routine::Handle child = std::exchange(promise.child, {});
  Component* owner = e->owner.get();
  if (!owner) {
    child.destroy();
    return;
  }
  const std::uint64_t childId = add(child, *owner);
  find(id)->child = childId;
  // The parent goes on in the pass of `resume` after its child ends.
  step(childId, now);
}

void RoutineScheduler::end(Entry& e) {
  if (e.done) return;
  e.done = true;
  if (!isRunning(e.id)) finish(e);
}

void RoutineScheduler::finish(Entry& e) {
  if (e.handle) {
    e.handle.destroy();
    ++m_finished;
  }
  e.handle = {};
  e.done = true;
  // Stop the child this routine waits for, if any.
  if (Entry* c = find(e.child)) end(*c);
}

bool RoutineScheduler::ready(const Entry& e, const Clock& now) const {
  switch (e.wait) {
  case WaitKind::Seconds:
    return now.scaled + kClockSlack >= e.until;
  case WaitKind::RealSeconds:
    return now.real + kClockSlack >= e.until;
  case WaitKind::Frame:
    // Strictly later, so a second pass in the same frame does not resume it.
    return now.frame > e.frame;
  case WaitKind::Child:
    return false; // the child resumes its parent when it ends
  case WaitKind::None:
    return true;
  }
  return false;
}

void RoutineScheduler::resume(const Clock& now) {
  // Routines started while this runs wait for the next pass: they already ran to their first
  // wait.
  const std::size_t count = m_entries.size();
  // Most frames no routine waits for a child: the second pass is then skipped, not run over
  // every entry.
  bool childWaits = false;
  for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
    Entry& e = m_entries[i];
    if (e.done) continue;
    childWaits = childWaits || e.wait == WaitKind::Child;
    if (!e.handle || !ready(e, now)) continue;
    const std::uint64_t id = e.id;
    step(id, now);
    const Entry* after = find(id);
    childWaits = childWaits || (after && after->wait == WaitKind::Child);
  }
  for (std::size_t i = count; i < m_entries.size(); ++i) // started during the pass
    childWaits = childWaits || m_entries[i].wait == WaitKind::Child;
  // Parents whose child ended during this pass go on now.
  for (std::size_t i = 0; childWaits && i < m_entries.size(); ++i) {
    Entry& e = m_entries[i];
    if (e.done || e.wait != WaitKind::Child) continue;
    const Entry* child = find(e.child);
    if (!child || child->done) step(e.id, now);
  }
  purge();
}

bool RoutineScheduler::isRunning(std::uint64_t id) const {
  return std::find(m_running.begin(), m_running.end(), id) != m_running.end();
}

void RoutineScheduler::purge() {
  if (!m_running.empty() || m_finished == 0) return;
  m_finished = 0;
  const auto gone = [](const Entry& e) { return e.done && !e.handle; };
  const auto first = std::find_if(m_entries.begin(), m_entries.end(), gone);
  if (first == m_entries.end()) return;
  const std::size_t from = static_cast<std::size_t>(first - m_entries.begin());
  for (auto it = first; it != m_entries.end(); ++it) {
    if (!gone(*it)) continue;
    m_slots[slotOf(it->id)].used = false;
    m_freeSlots.push_back(slotOf(it->id));
    if (auto list = m_byObject.find(it->object); list != m_byObject.end())
      std::erase(list->second, it->id);
  }
  m_entries.erase(std::remove_if(first, m_entries.end(), gone), m_entries.end());
  for (std::size_t i = from; i < m_entries.size(); ++i)
    m_slots[slotOf(m_entries[i].id)].entry = static_cast<std::uint32_t>(i);
}

// A null `owner` may stop any routine; otherwise a routine of another component is left alone.
// Unknown ids are ignored.
void RoutineScheduler::stop(RoutineHandle handle, const Component* owner) {
  Entry* e = find(handle.id);
  if (!e || (owner && e->owner.get() != owner)) return;
  end(*e);
}

// Call this while the owner's `Lifetime` is alive: afterwards the entries' `Ref` gives nullptr and
// nothing matches.
void RoutineScheduler::stopAll(const Component& owner) {
  auto it = m_byObject.find(&owner.object());
  if (it == m_byObject.end()) return;
  // Copied: ending a routine may end its child, which is on the same object.
  const std::vector<std::uint64_t> ids = it->second;
  for (std::uint64_t id : ids)
    if (Entry* e = find(id); e && e->owner.get() == &owner) end(*e);
}

void RoutineScheduler::stopAll(const SceneObject& object) {
  auto it = m_byObject.find(&object);
  if (it == m_byObject.end()) return;
  const std::vector<std::uint64_t> ids = std::move(it->second);
  // The object is going or asleep; a later object at its address starts a list of its own.
  m_byObject.erase(it);
  for (std::uint64_t id : ids)
    if (Entry* e = find(id)) end(*e);
}

bool RoutineScheduler::running(RoutineHandle handle) const {
  const Entry* e = find(handle.id);
  return e && !e->done;
}

// Ended entries waiting for `purge` are not counted.
std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.done; }));
}

} // namespace gf
