#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_info.hpp"

namespace gf {

class Component;
class Scene;

/// A thing in a scene: a name, a tag, a layer, an active flag, a transform and an ordered list
/// of components. Objects are created and owned by their `Scene`.
class SceneObject {
public:
  static constexpr const char* kRefKind = "scene object";

  SceneObject(Scene& scene, std::string name, std::uint64_t uid);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return m_name; }
  void setName(std::string name);
  const std::string& tag() const { return m_tag; }
  void setTag(std::string tag) { m_tag = std::move(tag); }
  bool compareTag(std::string_view tag) const { return m_tag == tag; }
  /// Layer number 0..31 (names come from the project).
  int layer() const { return m_layer; }
  void setLayer(int layer);
  /// Unique within one engine run; stable for the object's life.
  std::uint64_t uid() const { return m_uid; }

  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }
  Scene& scene() const { return *m_scene; }
  const Lifetime& lifetime() const { return m_lifetime; }
  friend const Lifetime& lifetimeOf(const SceneObject& o) { return o.m_lifetime; }
  /// "Parent/Child" names from the scene root.
  std::string path() const;

  /// The object's own active flag.
  bool activeSelf() const { return m_activeSelf; }
  /// Active and every parent active: only then do its components get hooks.
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  /// Sets the own active flag; runs enable / disable hooks of every object whose
  /// active-in-hierarchy state changes, and ends the routines of objects that become inactive.
  void setActive(bool active);
  /// True once destruction was requested (it takes effect at the end of the frame).
  bool destroying() const { return m_destroying; }

  /// Adds a component of type `T` constructed from `args`; it gets `onCreate` and `onEnable` at
  /// once when the object is active.
  template <class T, class... Args> T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), &typeInfoOf<T>());
    return ref;
  }
  /// Adds a component created by the registry's factory for a registered type.
  Component& addComponent(const TypeInfo& type);
  /// Adds without running any hook (the scene loader runs them after setting fields).
  Component& addComponentQuiet(const TypeInfo& type);

  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
  template <class T> T* getComponent() const {
    const ComponentKind kind = componentKind<T>();
    for (const auto& c : m_components)
      if (isKind(*c, kind)) return static_cast<T*>(c.get());
    return nullptr;
  }
  template <class T> std::vector<T*> getComponents() const {
    const ComponentKind kind = componentKind<T>();
    std::vector<T*> out;
    for (const auto& c : m_components)
      if (isKind(*c, kind)) out.push_back(static_cast<T*>(c.get()));
    return out;
  }
  /// The first `T` on this object or its descendants in hierarchy order (active ones only,
  /// unless `includeInactive`).
  template <class T> T* getComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    visit(includeInactive, [&](const SceneObject& o) {
      found = o.getComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  /// Every `T` on this object and its descendants, in hierarchy order.
  template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    visit(includeInactive, [&](const SceneObject& o) {
      for (T* t : o.getComponents<T>())
        out.push_back(t);
      return true;
    });
    return out;
  }
  /// The first `T` on this object or its parents, nearest first.
  template <class T> T* getComponentInParent() const {
    for (const Transform* t = &m_transform; t; t = t->parent())
      if (T* found = t->object().getComponent<T>()) return found;
    return nullptr;
  }
  /// The first component whose registered type name is `typeName`, or nullptr.
  Component* getComponent(std::string_view typeName) const;

  /// Calls `fn(object)` for this object and its descendants in hierarchy order while it returns
  /// true. Inactive subtrees are skipped unless `includeInactive`.
  template <class Fn> bool visit(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !m_activeInHierarchy) return true;
    if (!fn(*this)) return false;
    for (const Transform* c : m_transform.children())
      if (!c->object().visit(includeInactive, fn)) return false;
    return true;
  }

private:
  friend class Scene;
  friend class Component;
  friend class ObjectBuilder;

  void attach(std::unique_ptr<Component> c, const TypeInfo* type, bool runHooks = true);
  static bool isKind(const Component& c, ComponentKind kind);
  void refreshActive(bool parentActive, std::vector<SceneObject*>& changed);

  // What every frame reads (the scene, the active flags, the layer, the placement) comes first,
  // so that it shares the object's first cache lines.
  Scene* m_scene;
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_destroying = false;
  bool m_freed = false;
  Transform m_transform;
  std::uint64_t m_uid;
  Lifetime m_lifetime;
  std::size_t m_hierarchyIndex = 0; // position in the scene's hierarchy order, kept by the scene
  std::uint64_t m_listed = 0;       // rises with the place in the scene's list of objects
  std::string m_name;
  std::string m_tag = "Untagged";
  // Last, so that the components go first when the object is destroyed (they may still ask for
  // its name).
  std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace gf
