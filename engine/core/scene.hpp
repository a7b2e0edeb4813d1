#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_object.hpp"

namespace gf {

class Engine;

/// Base of per-scene services that engine subsystems keep beside the objects (the physics
/// world, the render lists). Created on first use by `Scene::system<T>()`; `T` must be
/// constructible from `Scene&`.
class SceneSystem {
public:
  virtual ~SceneSystem() = default;
};

/// Numbers a new kind of scene service (`Scene::system`).
std::size_t addSceneSystemKind();
template <class T> std::size_t sceneSystemKind() {
  static const std::size_t kind = addSceneSystemKind();
  return kind;
}

/// Owns the scene objects of one loaded scene and runs their hooks for the engine.
class Scene {
public:
  Scene(Engine& engine, std::string name, int buildIndex = -1);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  /// Destroys every object (disable and destroy hooks run).
  ~Scene();

  Engine& engine() const { return *m_engine; }
  const std::string& name() const { return m_name; }
  int buildIndex() const { return m_buildIndex; }

  /// A new active object with no components, a root unless `parent` is given.
  SceneObject& createObject(std::string name = "Object", Transform* parent = nullptr);
  /// Requests destruction of `object` and its descendants at the end of the frame, or after
  /// `delay` scaled seconds.
  void destroy(SceneObject& object, float delay = 0);
  void destroy(Component& component, float delay = 0);
  /// Destroys every object at once, running their disable and destroy hooks (a scene being
  /// replaced or the engine ending).
  void destroyAllNow();

  // Finding objects. "First" means first in hierarchy order.
  /// First active object named `name`; costs what the objects of that name cost, not the scene.
  SceneObject* find(std::string_view name) const;
  /// The object reached by names from a root ("Canvas/PauseMenu"), active or not.
  SceneObject* findPath(std::string_view path) const;
  /// First active object tagged `tag`.
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  SceneObject* findByUid(std::uint64_t uid) const;
  /// The first `T` in hierarchy order, on an active object unless `includeInactive`.
  template <class T> T* findObjectOfType(bool includeInactive = false) const {
    for (Component* c : componentsOf(componentKind<T>()))
      if (includeInactive || c->object().activeInHierarchy()) return static_cast<T*>(c);
    return nullptr;
  }
  /// Every `T` in hierarchy order, on active objects unless `includeInactive`.
  template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : componentsOf(componentKind<T>()))
      if (includeInactive || c->object().activeInHierarchy()) out.push_back(static_cast<T*>(c));
    return out;
  }
  /// Every component of `kind` (enabled or not, on active objects or not), in hierarchy order.
  /// The scene keeps one list per kind asked for, renewed only when components or the
  /// hierarchy change, so a frame that changes nothing pays for what the list holds.
  const std::vector<Component*>& componentsOf(ComponentKind kind) const;
  const std::vector<Transform*>& rootTransforms() const { return m_roots; }
  /// Every object, in creation order (including inactive ones and ones being destroyed).
  std::size_t objectCount() const { return m_objects.size(); }
  /// Calls `fn` for every object in hierarchy order, active or not.
  template <class Fn> void forEachObject(Fn&& fn) const {
    for (Transform* r : m_roots)
      r->object().visit(true, [&](const SceneObject& o) {
        fn(const_cast<SceneObject&>(o));
        return true;
      });
  }

  /// The scene-local service `T`, created on first use. Found by a number per class, so that
  /// asking once per shot per frame costs next to nothing.
  template <class T> T& system() {
    const std::size_t kind = sceneSystemKind<T>();
    if (kind >= m_systems.size()) m_systems.resize(kind + 1);
    auto& slot = m_systems[kind];
    if (!slot) slot = std::make_unique<T>(*this);
    return static_cast<T&>(*slot);
  }
  template <class T> T* findSystem() const {
    const std::size_t kind = sceneSystemKind<T>();
    return kind < m_systems.size() ? static_cast<T*>(m_systems[kind].get()) : nullptr;
  }

  RoutineScheduler& routines() { return m_routines; }
  RoutineScheduler::Clock clock() const;

  /// Runs `fn` for one component hook; an exception ends that call only and is logged once per
  /// frame for the component (as information when a destroyed target stopped it).
  template <class Fn> void guard(Component& c, Fn&& fn) {
    try {
      fn();
    } catch (const MissingReference& e) {
      reportHookError(c, e.what(), e.targetDestroyed() ? LogLevel::Info : LogLevel::Error);
    } catch (const std::exception& e) {
      reportHookError(c, e.what(), LogLevel::Error);
    }
  }
  // Frame steps, called by the engine.
  void startPending();
  void fixedStep();
  void update();
  void resumeRoutines();
  /// Carries out destructions that are due; returns true when any object went.
  bool flushDestroyed();

  // Used by the object model.
  void reparent(SceneObject& object, SceneObject* parent);
  /// Takes over a subtree released by another scene (its root first).
  void adopt(std::vector<std::unique_ptr<SceneObject>> subtree);
  /// Gives up `root` and its descendants, unlinked from this scene's hierarchy.
  std::vector<std::unique_ptr<SceneObject>> release(SceneObject& root);
  /// How many times `release` gave objects up: the only way an object leaves a scene, so a
  /// service that keeps objects need look for ones gone elsewhere only after this changed.
  std::uint64_t departures() const { return m_departures; }
  /// How many times an object of this scene changed its layer (`SceneObject::setLayer`), so a
  /// service that keeps copies of layers need look at them again only after this changed.
  std::uint64_t layerChanges() const { return m_layerChanges; }
  void layerChanged() { ++m_layerChanges; }
  void componentAdded(Component& c);
  void orderChanged() { m_hooksDirty = m_lookupsDirty = true; }
  void renamed(SceneObject& object, const std::string& oldName);
  void addInvoke(Component& c, const std::string& method, float delay);
  void cancelInvoke(const Component& c, const std::string& method);
  /// Runs creation and enable hooks for `object` and its descendants (after loading them).
  void activateLoaded(SceneObject& object);
  /// Runs creation and enable hooks of one object's components, when it is active.
  void activateObject(SceneObject& object);
  /// Ends one object's routines and runs its components' disable hooks (it became inactive).
  void deactivateObject(SceneObject& object);
  void reportHookError(Component& c, std::string_view what, LogLevel level);

private:
  struct Delayed {
    Ref<SceneObject> object;
    Ref<Component> component;
    double due;
  };
  struct Invoke {
    Ref<Component> component;
    std::string method;
    double due;
  };

  // The hook lists are renewed only as a pass over them starts, so that a lookup from a hook
  // (which renews the lookup lists) never shifts the pass under its feet. Both are renewed
  // whole after a change inside the hierarchy; objects made since the last renewal, which all
  // sit under the last roots, only join at the end, and destroyed components only leave.
  void refreshHookLists();
  void refreshLookups() const;
  /// The roots made since a renewal at `uid` (the last uid then): the tail of the roots.
  std::span<Transform* const> newRoots(std::uint64_t uid) const;
  /// Marks what a change at `object` (made or moved under `parent`) does to the lists.
  void placed(const SceneObject& object, const SceneObject* parent);
  /// Takes components about to be freed out of the lists.
  void forget(std::vector<Component*>& components);
  /// Calls `hook` on every active and enabled component of `list` (one of the hook lists) that
  /// has started, in hierarchy order.
  template <class Fn> void forEachRunning(const std::vector<Component*>& list, Fn&& hook) {
    refreshHookLists();
    for (std::size_t i = 0; i < list.size(); ++i) {
      Component& c = *list[i];
      if (c.m_started && c.m_enabled && c.m_object->m_activeInHierarchy) guard(c, [&] { hook(c); });
    }
  }
  void addName(SceneObject& object);
  void removeName(SceneObject& object, const std::string& name);
  SceneObject* findFirst(const std::function<bool(const SceneObject&)>& match) const;
  void destroyNow(SceneObject& object);
  static bool listedBefore(const SceneObject* a, const SceneObject* b);
  /// Takes the objects freed by this frame's destruction out of the list and deletes them.
  void freeDestroyed();
  void destroyNow(Component& component);
  void runInvokes();

  Engine* m_engine;
  std::string m_name;
  int m_buildIndex;
  std::vector<std::unique_ptr<SceneObject>> m_objects;
  std::vector<Transform*> m_roots;
  std::uint64_t m_departures = 0;
  std::uint64_t m_layerChanges = 0;
  // Components in hierarchy order whose class has a frame / physics-step hook.
  std::vector<Component*> m_updating;
  std::vector<Component*> m_fixedStepping;
  bool m_hooksDirty = true;
  std::uint64_t m_hooksUid = 0; // the last uid of the scene when the hook lists were renewed
  // Lists by kind and the objects' hierarchy indexes: caches that const lookups renew.
  mutable bool m_lookupsDirty = true;
  mutable std::uint64_t m_lookupsUid = 0;
  mutable std::size_t m_nextHierarchyIndex = 0;
  std::uint64_t m_lastUid = 0;      // the newest object's uid: later objects have larger ones
  std::vector<Component*> m_doomed; // components of this frame's destroyed objects
  mutable std::map<ComponentKind, std::vector<Component*>> m_byKind;
  std::map<std::string, std::vector<SceneObject*>, std::less<>> m_byName;
  std::vector<Ref<Component>> m_pendingStart;
  std::vector<Delayed> m_delayed;
  std::vector<Invoke> m_invokes;
  double m_firstInvokeDue = 0; // no pending invoke is due before this
  std::vector<Ref<Component>> m_componentsToDestroy;
  // Objects asked to be destroyed at the end of the frame, and those freed by it: the end of
  // the frame works from them, not from a look at every object of the scene.
  std::vector<SceneObject*> m_destroyRequests;
  std::vector<SceneObject*> m_freedObjects;
  std::uint64_t m_lastListed = 0; // the `m_listed` of the newest object in `m_objects`
  RoutineScheduler m_routines;
  std::vector<std::unique_ptr<SceneSystem>> m_systems; // by `sceneSystemKind`
};

} // namespace gf
