#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace gf {

class Collider;
struct Collision;
struct PointerEvent;
class Engine;
class Scene;
class SceneObject;
class Transform;
class Time;
class Input;
class Prefs;
class Random;
class SceneManager;
struct TypeInfo;

/// Base of every component. The engine calls the hooks on the one game thread in the frame
/// order of docs/architecture.md; each is empty by default. A `MissingReference` (or any other
/// exception) thrown from a hook ends that hook call only; it is logged once per frame.
///
/// Components are created by `SceneObject::addComponent` or by the scene loader, and destroyed
/// by `Scene::destroy`; never delete one yourself.
class Component {
public:
  static constexpr const char* kRefKind = "component";

  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // Lifecycle hooks.
  /// Once, when the component is created on an active object, or when its object is first
  /// activated.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  /// Once, before the component's first physics-step or frame hook.
  virtual void onStart() {}
  virtual void onUpdate() {}
  virtual void onFixedStep() {}
  /// When the component is destroyed (only if `onCreate` ran).
  virtual void onDestroy() {}

  // Contact hooks, called after the physics step that found the contact.
  virtual void onTriggerBegin(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerEnd(Collider&) {}
  virtual void onCollisionBegin(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionEnd(const Collision&) {}

  // Pointer hooks, for components on a UI element or on an object with a collider.
  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerLeave(const PointerEvent&) {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  /// True when the component takes pointer events (the UI layer asks before delivering).
  virtual bool wantsPointerEvents() const { return false; }

  SceneObject& object() const { return *m_object; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  Time& time() const;
  Input& input() const;
  Prefs& prefs() const;
  Random& random() const;
  SceneManager& scenes() const;
  const Lifetime& lifetime() const { return m_lifetime; }
  friend const Lifetime& lifetimeOf(const Component& c) { return c.m_lifetime; }

  /// The registered type, or nullptr for an unregistered (test-only) class.
  const TypeInfo* type() const { return m_type; }
  /// The registered class name, or "Component" when unregistered.
  std::string_view typeName() const;

  bool enabled() const { return m_enabled; }
  /// Enables or disables the component; `onEnable` / `onDisable` run when the object is active.
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return m_started; }

  /// Shorthands for the object's component lookups.
  template <class T> T* getComponent() const;
  template <class T> T* getComponentInChildren() const;
  template <class T> T* getComponentInParent() const;

  // Timed routines.
  /// Runs `routine` at once up to its first wait; it then belongs to this component's object
  /// and ends when that object is destroyed or deactivated.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  /// `stopRoutine(handle)` then `startRoutine(routine)`, but a suspended routine of this
  /// component keeps its handle and its place among the routines (the returned handle).
  RoutineHandle restartRoutine(RoutineHandle handle, Routine routine);
  /// Whether `handle` is a routine of this component waiting for the next frame; if so, it now
  /// waits for the frame after this one (`RoutineScheduler::rewait`).
  bool rewaitRoutine(RoutineHandle handle);
  void stopAllRoutines();
  /// Calls the registered method `method` of this component after `delay` scaled seconds.
  void invoke(const std::string& method, float delay);
  /// Cancels pending invokes of `method`, or all of them when it is empty.
  void cancelInvoke(const std::string& method = "");

private:
  friend class SceneObject;
  friend class Scene;

  /// Runs `onCreate` once, then `onEnable` when the component is enabled and its object active
  /// and `onEnable` did not run last: what an object becoming active does to its components.
  void wake();
  /// Runs `onDisable` when `onEnable` ran last.
  void sleep();
  friend class ObjectBuilder;

  SceneObject* m_object = nullptr;
  const TypeInfo* m_type = nullptr;
  Lifetime m_lifetime;
  bool m_enabled = true;
  bool m_created = false;
  bool m_started = false;
  bool m_enabledHookRan = false; // onEnable ran more recently than onDisable
  std::int64_t m_lastErrorFrame = -1;
};

} // namespace gf

#include "engine/core/scene_object.hpp"

namespace gf {

template <class T> T* Component::getComponent() const { return m_object->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren() const {
  return m_object->getComponentInChildren<T>();
}
template <class T> T* Component::getComponentInParent() const {
  return m_object->getComponentInParent<T>();
}

} // namespace gf
