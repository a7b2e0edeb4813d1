#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.hpp"

namespace gf {

class ActionSet;

/// The live action sets of one engine, in the order they were built. Sets and the module share
/// it, so either may go first.
class ActionRegistry {
public:
  void add(ActionSet& set) { m_sets.push_back(&set); }
  void remove(ActionSet& set);
  /// Delivers every set's enabled actions; sets built meanwhile wait for the next frame.
  void deliver(const Input& input);

private:
  std::vector<ActionSet*> m_sets;
};

/// Delivers input-action notifications in frame step 2, after the frame's input is read and
/// before the physics steps.
class ActionModule : public EngineModule {
public:
  /// The engine's module, installed on first use when the application has not.
  static ActionModule& of(Engine& engine);

  const std::shared_ptr<ActionRegistry>& registry() const { return m_registry; }
  void deliverEvents(Engine& engine) override;

private:
  std::shared_ptr<ActionRegistry> m_registry = std::make_shared<ActionRegistry>();
};

/// Installs the action module (once; later calls return the same module).
ActionModule& installActionModule(Engine& engine);

} // namespace gf
