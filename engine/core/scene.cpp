/*
 * Owns a scene's objects and carries them from creation through start, per-frame hooks, timed
 * calls and routines to destruction. Objects sit in two structures: an owning list in listing
 * order and a tree of transforms hanging off the roots. Raw pointer lists of components, by hook
 * and by kind, are caches over that tree: changes either mark them dirty for a full rebuild or
 * leave new roots to be appended, and they are renewed on demand. Destruction is requested first
 * and carried out by `flushDestroyed`, which runs the hooks, takes components out of the caches
 * and only then frees the objects.
 */
#include "engine/core/scene.hpp"

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"

namespace gf {

// Each call hands out the next number, from 0: three calls give 0, 1 and 2.
std::size_t addSceneSystemKind() {
  static std::size_t count = 0;
  return count++;
}

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : m_engine(&engine), m_name(std::move(name)), m_buildIndex(buildIndex) {}

Scene::~Scene() {
  // Objects go before the scene systems, so their components can still unregister.
  destroyAllNow();
}

void Scene::destroyAllNow() {
  // Copied, because `destroyNow` erases each root from `m_roots`.
  std::vector<Transform*> roots = m_roots;
  for (Transform* r : roots)
    destroyNow(r->object());
  forget(m_doomed);
  m_objects.clear();
  m_byName.clear();
  m_destroyRequests.clear();
  m_freedObjects.clear();
}

RoutineScheduler::Clock Scene::clock() const {
  const Time& t = m_engine->time();
  return {t.time(), t.realTime(), t.frameCount()};
}

SceneObject& Scene::createObject(std::string name, Transform* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name), m_engine->nextUid());
  SceneObject& ref = *object;
  // Listing numbers only grow, and objects join `m_objects` at its end, so the list stays sorted
  // by `m_listed`. The binary search in `freeDestroyed` depends on that.
  ref.m_listed = ++m_lastListed;
  m_objects.push_back(std::move(object));
  m_roots.push_back(&ref.transform()); // the last root: the lists take it in at the end
  // Moving the last uid on is what tells the caches that something new is there: no dirty flag is
  // needed while the object stays among new ones.
  m_lastUid = ref.uid();
  addName(ref);
  if (parent) ref.transform().setParent(parent, false);
  return ref;
}

// Links an object under a new parent, or as a root when `parent` is null. It goes last among its
// new siblings, even if the parent does not change.
void Scene::reparent(SceneObject& object, SceneObject* parent) {
  Transform& t = object.transform();
  if (parent && &parent->scene() != this) {
    // Moving under an object of another scene moves ownership with it.
    Scene& other = parent->scene();
    // `release` leaves the subtree without a parent and `adopt` makes it a root of the other
    // scene, so the second `reparent` finds both objects in one scene and does the actual linking.
    other.adopt(release(object));
    other.reparent(object, parent);
    return;
  }
  std::vector<Transform*>& from = t.m_parent ? t.m_parent->m_children : m_roots;
  std::erase(from, &t);
  t.m_parent = parent ? &parent->transform() : nullptr;
  t.written();
  (parent ? parent->transform().m_children : m_roots).push_back(&t);
  placed(object, parent);

  // The whole subtree gets its new active state before the first hook runs. Each object's state is
  // then read again in the loop, since a hook of an earlier one may have changed it.
  std::vector<SceneObject*> changed;
  object.refreshActive(!parent || parent->activeInHierarchy(), changed);
  for (SceneObject* o : changed) {
    if (o->activeInHierarchy())
      activateObject(*o);
    else
      deactivateObject(*o);
  }
}

void Scene::deactivateObject(SceneObject& o) {
  // Routines are ended here, not paused: waking the object later does not bring them back.
  m_routines.stopAll(o);
  for (const auto& c : o.components())
    c->sleep();
}

void Scene::adopt(std::vector<std::unique_ptr<SceneObject>> subtree) {
  if (subtree.empty()) return;
  m_roots.push_back(&subtree.front()->transform());
  for (auto& o : subtree) {
    o->m_scene = this;
    // Every component is queued, started or not; `startPending` drops those that already started
    // in their old scene.
    for (const auto& c : o->m_components)
      m_pendingStart.emplace_back(*c);
    addName(*o);
    // An adopted object may be older than the newest one here, so the mark must not go back.
    m_lastUid = std::max(m_lastUid, o->uid());
    o->m_listed = ++m_lastListed;
    if (o->m_destroying) m_destroyRequests.push_back(o.get()); // asked for in its old scene
    m_objects.push_back(std::move(o));
  }
  // The adopted objects may have uids below those of the last renewal, where `newRoots` would miss
  // them.
  orderChanged();
}

std::vector<std::unique_ptr<SceneObject>> Scene::release(SceneObject& root) {
  ++m_departures;
  std::vector<SceneObject*> members;
  root.visit(true, [&](const SceneObject& o) {
    members.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  std::vector<std::unique_ptr<SceneObject>> out;
  // The members leave the owning list one by one, in visiting order, so the root comes out first,
  // as `adopt` expects. Each costs a search through the list.
  for (SceneObject* m : members) {
    auto it = std::find_if(m_objects.begin(), m_objects.end(),
                           [&](const auto& p) { return p.get() == m; });
    if (it == m_objects.end()) continue;
    removeName(*m, m->name());
    std::erase(m_destroyRequests, m); // its new scene takes the request over
    out.push_back(std::move(*it));
    m_objects.erase(it);
  }
  Transform& t = root.transform();
  // Only the root is unlinked. Links between the members stay, so the subtree moves in one piece.
  std::erase(t.m_parent ? t.m_parent->m_children : m_roots, &t);
  t.m_parent = nullptr;
  t.written();
  orderChanged();
  return out;
}

void Scene::componentAdded(Component& c) {
  m_pendingStart.emplace_back(c);
  // With no parent given, the object's own uid decides: a component added to an object the caches
  // already cover makes them dirty, while one on a newer object is found when that object is first
  // walked.
  placed(c.object(), nullptr);
}

void Scene::placed(const SceneObject& object, const SceneObject* parent) {
  // Objects made since a renewal sit under the last roots, as long as they stay among
  // themselves; anything else changes the order inside the lists.
  const auto fresh = [&](std::uint64_t since) {
    // With a renewal at uid 10, object 12 under parent 11 is fresh, but object 12 under parent 7
    // is not: it lands in the middle of the order already listed.
    return object.uid() > since && (!parent || parent->uid() > since);
  };
  if (!fresh(m_hooksUid)) m_hooksDirty = true;
  if (!fresh(m_lookupsUid)) m_lookupsDirty = true;
}

std::span<Transform* const> Scene::newRoots(std::uint64_t uid) const {
  // Walks back from the end and stops at the first older root: for root uids 3, 9, 12, 14 and
  // `uid` 10 it returns 12 and 14.
  std::size_t from = m_roots.size();
  while (from > 0 && m_roots[from - 1]->object().uid() > uid)
    --from;
  return std::span<Transform* const>(m_roots).subspan(from);
}

// Takes components out of the cached lists by address, sorting the given vector for the search and
// leaving it empty. Dirty lists are skipped, as their next renewal clears them before filling.
void Scene::forget(std::vector<Component*>& components) {
  if (components.empty()) return;
  std::sort(components.begin(), components.end());
  const auto gone = [&](Component* c) {
    return std::binary_search(components.begin(), components.end(), c);
  };
  if (!m_hooksDirty) {
    std::erase_if(m_updating, gone);
    std::erase_if(m_fixedStepping, gone);
  }
  if (!m_lookupsDirty)
    for (auto& [kind, list] : m_byKind)
      std::erase_if(list, gone);
  components.clear();
}

void Scene::activateObject(SceneObject& o) {
  // Callers gather objects before running any hook, so an earlier hook may have switched this one
  // off by now.
  if (!o.activeInHierarchy()) return;
  // Index loop: a hook may add components to this object.
  for (std::size_t i = 0; i < o.m_components.size(); ++i)
    o.m_components[i]->wake();
}

void Scene::activateLoaded(SceneObject& root) {
  std::vector<SceneObject*> objects;
  root.visit(false, [&](const SceneObject& o) {
    objects.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  for (SceneObject* o : objects)
    activateObject(*o);
}

void Scene::reportHookError(Component& c, std::string_view what, LogLevel level) {
  const std::int64_t frame = m_engine->time().frameCount();
  // One report per component and frame; further errors in that frame are dropped, whatever their
  // level.
  if (c.m_lastErrorFrame == frame) return;
  c.m_lastErrorFrame = frame;
  Log::write(level, c.object().path() + "/" + std::string(c.typeName()) + ": " + std::string(what));
}

// Finding

SceneObject* Scene::findFirst(const std::function<bool(const SceneObject&)>& match) const {
  SceneObject* found = nullptr;
  for (Transform* r : m_roots) {
    r->object().visit(false, [&](const SceneObject& o) {
      if (match(o)) found = const_cast<SceneObject*>(&o);
      // Returning false ends the walk of this root at the first match; the `break` below then
      // skips the other roots.
      return found == nullptr;
    });
    if (found) break;
  }
  return found;
}

void Scene::addName(SceneObject& object) { m_byName[object.name()].push_back(&object); }

// The name is passed in because a renamed object already carries its new one. A list that becomes
// empty is removed with its key.
void Scene::removeName(SceneObject& object, const std::string& name) {
  auto it = m_byName.find(name);
  if (it == m_byName.end()) return;
  std::erase(it->second, &object);
  if (it->second.empty()) m_byName.erase(it);
}

void Scene::renamed(SceneObject& object, const std::string& oldName) {
  removeName(object, oldName);
  addName(object);
}

SceneObject* Scene::find(std::string_view name) const {
  auto it = m_byName.find(name);
  if (it == m_byName.end()) return nullptr;
  // The comparison below needs current hierarchy indexes. A name nobody has returns above, without
  // paying for a renewal.
  refreshLookups();
  SceneObject* first = nullptr;
  // Among active objects of the same name the first in hierarchy order wins, not the first named
  // so.
  for (SceneObject* o : it->second)
    if (o->activeInHierarchy() && (!first || o->m_hierarchyIndex < first->m_hierarchyIndex))
      first = o;
  return first;
}

// For "a/b/c" the root must be named "a" and its transform looks up "b/c". If that fails, the next
// root of the same name is tried. A root is matched whether active or not.
SceneObject* Scene::findPath(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (Transform* r : m_roots) {
    if (r->object().name() != first) continue;
    if (slash == std::string_view::npos) return &r->object();
    if (Transform* t = r->find(path.substr(slash + 1))) return &t->object();
  }
  return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
  return findFirst([&](const SceneObject& o) { return o.tag() == tag; });
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (Transform* r : m_roots)
    r->object().visit(false, [&](const SceneObject& o) {
      if (o.tag() == tag) out.push_back(const_cast<SceneObject*>(&o));
      return true;
    });
  return out;
}

SceneObject* Scene::findByUid(std::uint64_t uid) const {
  for (const auto& o : m_objects)
    if (o->uid() == uid) return o.get();
  return nullptr;
}

// Frame steps

void Scene::refreshHookLists() {
  if (!m_hooksDirty && m_hooksUid == m_lastUid) return;
  const auto add = [&](const SceneObject& o) {
    for (const auto& c : o.components()) {
      const TypeInfo* type = c->type();
      // Without type information the component's hooks are unknown, so it goes into both lists.
      if (!type || type->updates) m_updating.push_back(c.get());
      if (!type || type->fixedSteps) m_fixedStepping.push_back(c.get());
    }
    return true;
  };
  if (m_hooksDirty) {
    m_hooksDirty = false;
    m_updating.clear();
    m_fixedStepping.clear();
    forEachObject(add);
  } else {
    // New roots are the last ones, so appending their components keeps the lists in hierarchy
    // order.
    for (Transform* r : newRoots(m_hooksUid))
      r->object().visit(true, add);
  }
  m_hooksUid = m_lastUid;
}

void Scene::refreshLookups() const {
  if (!m_lookupsDirty && m_lookupsUid == m_lastUid) return;
  const auto add = [&](const SceneObject& o) {
    // The counter runs on between full rebuilds, so objects appended later compare after those
    // already indexed.
    const_cast<SceneObject&>(o).m_hierarchyIndex = m_nextHierarchyIndex++;
    for (const auto& c : o.components())
      for (auto& [kind, list] : m_byKind)
        if (SceneObject::isKind(*c, kind)) list.push_back(c.get());
    return true;
  };
  if (m_lookupsDirty) {
    m_lookupsDirty = false;
    // The kinds themselves stay as keys: the walk refills a list for each kind asked for so far.
    for (auto& [kind, list] : m_byKind)
      list.clear();
    m_nextHierarchyIndex = 0;
    forEachObject(add);
  } else {
    for (Transform* r : newRoots(m_lookupsUid))
      r->object().visit(true, add);
  }
  m_lookupsUid = m_lastUid;
}

const std::vector<Component*>& Scene::componentsOf(ComponentKind kind) const {
  // Must come before the new kind is inserted: a renewal after it would fill the new list too, and
  // the walk below would add each component twice.
  refreshLookups();
  auto [it, added] = m_byKind.try_emplace(kind);
  if (added)
    forEachObject([&, &it = it](SceneObject& o) {
      for (const auto& c : o.components())
        if (SceneObject::isKind(*c, kind)) it->second.push_back(c.get());
    });
  return it->second;
}

void Scene::startPending() {
  // Index loop: onStart may create objects, whose components join the list.
  for (std::size_t i = 0; i < m_pendingStart.size(); ++i) {
    Component* c = m_pendingStart[i].get();
    // A component that is skipped because it is inactive or disabled stays in the list and is
    // looked at again on the next call.
    if (!c || c->m_started || !c->m_created || !c->isActiveAndEnabled() || c->object().destroying())
      continue;
    // Set before the hook, so an `onStart` that fails is not run a second time.
    c->m_started = true;
    guard(*c, [&] { c->onStart(); });
  }
  std::erase_if(m_pendingStart, [](const Ref<Component>& r) {
    const Component* c = r.get();
    return !c || c->m_started;
  });
}

void Scene::fixedStep() {
  forEachRunning(m_fixedStepping, [](Component& c) { c.onFixedStep(); });
}

void Scene::update() {
  forEachRunning(m_updating, [](Component& c) { c.onUpdate(); });
}

void Scene::resumeRoutines() {
  m_routines.resume(clock());
  // Runs after the routines, so a call without delay that a routine has just added is already due
  // here.
  runInvokes();
}

void Scene::addInvoke(Component& c, const std::string& method, float delay) {
  const double due = m_engine->time().time() + delay;
  // The mark is never later than the earliest due time. `cancelInvoke` leaves it alone, so it may
  // be too early, which costs one walk; with an empty list it is stale and gets replaced.
  if (m_invokes.empty() || due < m_firstInvokeDue) m_firstInvokeDue = due;
  m_invokes.push_back({Ref<Component>(c), method, due});
}

void Scene::cancelInvoke(const Component& c, const std::string& method) {
  // An empty method name cancels every listed call of the component.
  std::erase_if(m_invokes, [&](const Invoke& i) {
    return i.component.get() == &c && (method.empty() || i.method == method);
  });
}

void Scene::runInvokes() {
  const double now = m_engine->time().time() + 1e-6;
  // Most frames nothing is due: the list (a delay per shot in flight) is then not walked, and
  // calls of destroyed components leave it in a frame that has something due.
  if (m_invokes.empty() || m_firstInvokeDue > now) return;
  // Due calls are moved out before any runs, because a called method may add or cancel invokes and
  // so change `m_invokes`.
  std::vector<Invoke> due;
  // Found anew from the calls that stay: with dues 1, 2.5 and 4 at time 2, the first is taken and
  // the mark becomes 2.5.
  m_firstInvokeDue = std::numeric_limits<double>::infinity();
  std::erase_if(m_invokes, [&](const Invoke& i) {
    if (!i.component) return true;
    if (i.due > now) {
      m_firstInvokeDue = std::min(m_firstInvokeDue, i.due);
      return false;
    }
    due.push_back(i);
    return true;
  });
  for (const Invoke& i : due) {
    Component* c = i.component.get();
    // An earlier call in this loop may have destroyed the component.
    if (!c) continue;
    guard(*c, [&] { callMethod(*c, i.method, {}); });
  }
}

void Scene::destroy(SceneObject& object, float delay) {
  if (delay > 0) {
    // Until the delay is over the object is not marked as destroying and goes on as usual.
    m_delayed.push_back({Ref<SceneObject>(object), nullptr, m_engine->time().time() + delay});
    return;
  }
  // The flag keeps an object from being queued twice.
  if (!object.m_destroying) m_destroyRequests.push_back(&object);
  object.m_destroying = true;
}

void Scene::destroy(Component& component, float delay) {
  if (delay > 0) {
    m_delayed.push_back({nullptr, Ref<Component>(component), m_engine->time().time() + delay});
    return;
  }
  m_componentsToDestroy.emplace_back(component);
}

bool Scene::flushDestroyed() {
  const double now = m_engine->time().time() + 1e-6;
  std::erase_if(m_delayed, [&](const Delayed& d) {
    // An entry whose target is already gone is dropped early, without waiting for its time.
    if (d.due > now && (d.object || d.component)) return false;
    if (SceneObject* o = d.object.get()) destroy(*o);
    if (Component* c = d.component.get()) destroy(*c);
    return true;
  });

  bool any = false;
  // Moved out, so components that a destroy hook asks for wait for the next flush. Objects
  // requested by these hooks still go in this one, as their list is taken only afterwards.
  std::vector<Ref<Component>> components = std::move(m_componentsToDestroy);
  m_componentsToDestroy.clear();
  for (const Ref<Component>& r : components)
    if (Component* c = r.get()) destroyNow(*c);

  if (m_destroyRequests.empty()) return any;
  // In the order of the scene's list, as a look at every object would find them; requests made
  // by the destroy hooks below wait for the next frame.
  std::vector<SceneObject*> requests = std::move(m_destroyRequests);
  m_destroyRequests.clear();
  std::sort(requests.begin(), requests.end(), listedBefore);
  std::vector<SceneObject*> doomed;
  for (SceneObject* o : requests) {
    // Only the topmost doomed object of a subtree; destroyNow takes the descendants along.
    bool ancestorDoomed = false;
    for (const Transform* p = o->transform().parent(); p; p = p->parent())
      if (p->object().m_destroying) ancestorDoomed = true;
    if (!ancestorDoomed) doomed.push_back(o);
  }
  for (SceneObject* o : doomed)
    destroyNow(*o);
  forget(m_doomed);
  freeDestroyed();
  return !doomed.empty();
}

bool Scene::listedBefore(const SceneObject* a, const SceneObject* b) {
  return a->m_listed < b->m_listed;
}

void Scene::freeDestroyed() {
  if (m_freedObjects.empty()) return;
  std::sort(m_freedObjects.begin(), m_freedObjects.end(), listedBefore);
  // The list keeps its order: it closes up from the first freed object on, with no look at the
  // objects before it (most freed objects are recent ones, near the end).
  const auto first =
      std::lower_bound(m_objects.begin(), m_objects.end(), m_freedObjects.front(),
                       [](const std::unique_ptr<SceneObject>& o, const SceneObject* f) {
                         return listedBefore(o.get(), f);
                       });
  auto next = m_freedObjects.begin();
  auto out = first;
  // Both lists are in listing order, so one walk pairs them. With a, b, c, d, e and b, d freed, it
  // starts at b, moves c and e down into the second and third places, and the last two places are
  // cut off.
  for (auto in = first; in != m_objects.end(); ++in) {
    if (next != m_freedObjects.end() && in->get() == *next) {
      // The name is read from the object, so this must come before the reset.
      removeName(**in, (*in)->name());
      in->reset();
      ++next;
      continue;
    }
    if (out != in) *out = std::move(*in);
    ++out;
  }
  m_objects.erase(out, m_objects.end());
  m_freedObjects.clear();
}

void Scene::destroyNow(Component& c) {
  SceneObject& o = c.object();
  c.sleep();
  if (c.m_created) guard(c, [&] { c.onDestroy(); });
  m_routines.stopAll(c);
  // References to the component end before its memory does; the hook above still runs with them
  // intact.
  c.m_lifetime.end();
  std::vector<Component*> gone{&c};
  // The cached lists hold plain pointers, so the component leaves them before it is freed below.
  forget(gone);
  std::erase_if(o.m_components, [&](const auto& p) { return p.get() == &c; });
}

void Scene::destroyNow(SceneObject& root) {
  // Gathered up front, so hooks that change the hierarchy do not disturb the walk.
  std::vector<SceneObject*> subtree;
  root.visit(true, [&](const SceneObject& o) {
    subtree.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  // 1. Disable, then destroy, every component of the subtree.
  for (SceneObject* o : subtree) {
    // Marks descendants too, so a `destroy` call on any of them from a hook below adds no new
    // request.
    o->m_destroying = true;
    for (const auto& c : o->m_components)
      c->sleep();
  }
  for (SceneObject* o : subtree)
    for (std::size_t i = 0; i < o->m_components.size(); ++i) {
      // Every component of the subtree has gone to sleep before the first `onDestroy` runs. The
      // index loop allows for a hook that adds components.
      Component& c = *o->m_components[i];
      if (c.m_created) guard(c, [&] { c.onDestroy(); });
    }
  // 2. End routines and handles.
  for (SceneObject* o : subtree) {
    // After the hooks, so routines that an `onDestroy` started end here as well.
    m_routines.stopAll(*o);
    for (const auto& c : o->m_components)
      c->m_lifetime.end();
    o->m_lifetime.end();
  }
  // 3. Unlink and free.
  Transform& t = root.transform();
  std::erase(t.m_parent ? t.m_parent->m_children : m_roots, &t);
  t.m_parent = nullptr;
  t.written();
  // The caller frees them, once for all roots of a pass, and takes them out of the lists first.
  for (SceneObject* o : subtree) {
    o->m_freed = true;
    // The object stays in `m_objects`, and its memory valid, until `freeDestroyed` or
    // `destroyAllNow` lets it go.
    m_freedObjects.push_back(o);
    for (const auto& c : o->m_components)
      m_doomed.push_back(c.get());
  }
}

} // namespace gf
