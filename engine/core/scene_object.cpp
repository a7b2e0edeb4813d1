/*
 * Keeps an object's cached active state and component list in step with its scene. Layer, name and
 * component changes are written to the object first and then reported to the scene, which
 * maintains its own lists. Activation runs in two passes: flags settle across the subtree, then
 * hooks run through the scene.
 */
#include "engine/core/scene_object.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/scene.hpp"

namespace gf {

SceneObject::SceneObject(Scene& scene, std::string name, std::uint64_t uid)
    : m_scene(&scene), m_transform(*this), m_uid(uid), m_name(std::move(name)) {}

// Defined here because destroying the owned components needs the complete `Component` type, which
// the header only forward-declares.
SceneObject::~SceneObject() = default;

void SceneObject::setName(std::string name) {
  const std::string old = std::exchange(m_name, std::move(name));
  m_scene->renamed(*this, old);
}

bool SceneObject::isKind(const Component& c, ComponentKind kind) {
  const TypeInfo* type = c.type();
  return type && type->is(kind, c);
}

void SceneObject::setLayer(int layer) {
  // Out-of-range layers are clamped, so 40 becomes 31; if the layer is already 31, nothing is
  // counted as a change.
  layer = std::clamp(layer, 0, 31);
  if (layer == m_layer) return;
  m_layer = layer;
  m_scene->layerChanged();
}

std::string SceneObject::path() const {
  std::string p = m_name;
  for (const Transform* t = m_transform.parent(); t; t = t->parent())
    p = t->object().name() + "/" + p;
  return p;
}

void SceneObject::refreshActive(bool parentActive, std::vector<SceneObject*>& changed) {
  const bool now = parentActive && m_activeSelf;
  if (now != m_activeInHierarchy) {
    m_activeInHierarchy = now;
    changed.push_back(this);
  }
  for (Transform* c : m_transform.children())
    c->object().refreshActive(now, changed);
}

void SceneObject::setActive(bool active) {
  if (active == m_activeSelf) return;
  m_activeSelf = active;
  const Transform* parent = m_transform.parent();
  std::vector<SceneObject*> changed;
  // Under an inactive parent, `setActive(true)` computes false for the whole subtree, so `changed`
  // stays empty and no hook runs; the own flag still counts once the parent becomes active.
  refreshActive(!parent || parent->object().activeInHierarchy(), changed);
  if (changed.empty()) return;
  if (active) {
    for (SceneObject* o : changed)
      m_scene->activateObject(*o);
    return;
  }
  for (SceneObject* o : changed)
    m_scene->deactivateObject(*o);
}

Component& SceneObject::addComponent(const TypeInfo& type) {
  std::unique_ptr<Component> c = type.factory();
  Component& ref = *c;
  attach(std::move(c), &type);
  return ref;
}

Component& SceneObject::addComponentQuiet(const TypeInfo& type) {
  std::unique_ptr<Component> c = type.factory();
  Component& ref = *c;
  attach(std::move(c), &type, false);
  return ref;
}

void SceneObject::attach(std::unique_ptr<Component> c, const TypeInfo* type, bool runHooks) {
  // Owner and type must be set before the scene and `wake` see the component; `isKind` matches
  // nothing while the type is null.
  c->m_object = this;
  c->m_type = type;
  Component& ref = *c;
  m_components.push_back(std::move(c));
  m_scene->componentAdded(ref);
  if (runHooks && m_activeInHierarchy) ref.wake();
}

Component* SceneObject::getComponent(std::string_view typeName) const {
  for (const auto& c : m_components)
    if (c->typeName() == typeName) return c.get();
  return nullptr;
}

} // namespace gf
