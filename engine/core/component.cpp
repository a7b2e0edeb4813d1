/*
 * Reaches the engine's services through the owning object and turns changes of the enabled flag
 * into hook calls. `setEnabled`, `wake` and `sleep` share two flags: one limits creation to a
 * single run, the other keeps enable and disable hooks alternating. Routine and delayed-call
 * requests go to the scene with this component passed along. The accessors dereference `m_object`,
 * which starts null, so it must be set first.
 */
#include "engine/core/component.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"

namespace gf {

Transform& Component::transform() const { return m_object->transform(); }
Scene& Component::scene() const { return m_object->scene(); }
Engine& Component::engine() const { return m_object->scene().engine(); }
Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
Prefs& Component::prefs() const { return engine().prefs(); }
Random& Component::random() const { return engine().random(); }
SceneManager& Component::scenes() const { return engine().scenes(); }

std::string_view Component::typeName() const {
  return m_type && !m_type->name.empty() ? std::string_view(m_type->name) : "Component";
}

bool Component::isActiveAndEnabled() const { return m_enabled && m_object->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  // On an inactive object only the flag changes; a later `wake` reads it.
  if (!m_object->activeInHierarchy()) return;
  if (enabled)
    wake();
  else
    sleep();
}

void Component::wake() {
  Scene& s = scene();
  if (!m_created) {
    // Set before the hook, which may re-enter: if `onCreate` calls `setEnabled(false)` then
    // `setEnabled(true)`, the nested `wake` skips creation and runs `onEnable`, and the outer call
    // then finds `m_enabledHookRan` set.
    m_created = true;
    s.guard(*this, [&] { onCreate(); });
  }
  // onCreate may have disabled the component or deactivated its object.
  if (m_enabled && !m_enabledHookRan && m_object->activeInHierarchy()) {
    m_enabledHookRan = true;
    s.guard(*this, [&] { onEnable(); });
  }
}

void Component::sleep() {
  if (!m_enabledHookRan) return;
  // Cleared first, so `onDisable` re-enabling the component gets a fresh `onEnable`.
  m_enabledHookRan = false;
  scene().guard(*this, [&] { onDisable(); });
}

RoutineHandle Component::startRoutine(Routine routine) {
  return scene().routines().start(std::move(routine), *this, scene().clock());
}

void Component::stopRoutine(RoutineHandle handle) { scene().routines().stop(handle, this); }

RoutineHandle Component::restartRoutine(RoutineHandle handle, Routine routine) {
  return scene().routines().restart(handle, std::move(routine), *this, scene().clock());
}

bool Component::rewaitRoutine(RoutineHandle handle) {
  return scene().routines().rewait(handle, *this, scene().clock());
}

void Component::stopAllRoutines() { scene().routines().stopAll(*this); }

void Component::invoke(const std::string& method, float delay) {
  scene().addInvoke(*this, method, delay);
}

void Component::cancelInvoke(const std::string& method) { scene().cancelInvoke(*this, method); }

} // namespace gf
