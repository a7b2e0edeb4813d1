/*
 * Keeps one delivery list per engine: a set joins when built, leaves a null slot when destroyed,
 * and the module walks the list in build order.
 */
#include "engine/input/action_module.hpp"

#include <algorithm>

#include "engine/input/action_set.hpp"

namespace gf {

void ActionRegistry::remove(ActionSet& set) {
  // Emptied, not erased: a delivery may be walking the list.
  std::replace(m_sets.begin(), m_sets.end(), &set, static_cast<ActionSet*>(nullptr));
}

void ActionRegistry::deliver(const Input& input) {
  // The loop goes by index because a listener may build a set, and that push_back can reallocate
  // the vector.
  const std::size_t count = m_sets.size();
  for (std::size_t i = 0; i < count; ++i)
    if (ActionSet* set = m_sets[i]) set->deliver(input);
  std::erase(m_sets, nullptr);
}

ActionModule& installActionModule(Engine& engine) {
  if (auto* m = engine.module<ActionModule>()) return *m;
  return engine.addModule<ActionModule>();
}

ActionModule& ActionModule::of(Engine& engine) { return installActionModule(engine); }

void ActionModule::deliverEvents(Engine& engine) { m_registry->deliver(engine.input()); }

} // namespace gf
