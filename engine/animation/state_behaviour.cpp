/*
 * Holds behaviour types by name for the whole process and builds instances through each type's
 * factory.
 */
#include "engine/animation/state_behaviour.hpp"

#include <map>

namespace gf {
namespace {

std::map<std::string, std::unique_ptr<BehaviourType>, std::less<>>& types() {
  // Built on first use, so registrations run by static initialisers of other source files find it
  // ready.
  static std::map<std::string, std::unique_ptr<BehaviourType>, std::less<>> t;
  return t;
}

} // namespace

const BehaviourField* BehaviourType::field(std::string_view fieldName) const {
  for (const BehaviourField& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

std::unique_ptr<StateBehaviour> BehaviourType::create() const {
  std::unique_ptr<StateBehaviour> b = factory();
  b->m_typeName = name;
  return b;
}

const BehaviourType* BehaviourRegistry::find(std::string_view name) {
  auto it = types().find(name);
  return it == types().end() ? nullptr : it->second.get();
}

void BehaviourRegistry::add(std::unique_ptr<BehaviourType> type) {
  std::string name = type->name;
  // Adding a name again destroys the earlier type, so a pointer from find holds only until then.
  types()[name] = std::move(type);
}

} // namespace gf
