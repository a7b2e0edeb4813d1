#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/state_behaviour.hpp"
#include "engine/core/registry.hpp"

namespace gf {

class Project;

enum class ParameterType { Bool, Int, Float, Trigger };

/// A named controller parameter with its starting value (triggers start unset).
struct ControllerParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  bool boolValue = false;
  int intValue = 0;
  float floatValue = 0;
};

/// One test of a parameter: bool is true/false, int equals/greater/less, float greater/less,
/// trigger set.
struct TransitionCondition {
  enum class Kind { IsTrue, IsFalse, Equals, Greater, Less, TriggerSet };
  int parameter = 0; // index into the asset's parameters
  Kind kind = Kind::TriggerSet;
  int intValue = 0;
  float floatValue = 0;
};

/// A behaviour attached to a state: its registered type and the field values to set.
struct BehaviourEntry {
  const BehaviourType* type = nullptr;
  nlohmann::json fields = nlohmann::json::object();
};

struct ControllerState {
  std::string name;
  /// Index into the asset's clips, or -1 for a state without a clip (length 0).
  int clip = -1;
  std::vector<BehaviourEntry> behaviours;
};

/// A way out of a state (or out of any state). It is taken when its conditions hold, once the
/// state has reached `exitTime` (a fraction of the state's length: 1 is the end of the first
/// play, 2 of the second), and, without `interrupt`, only when the state's clip ends a play
/// (the end of a clip that does not loop, or the end of any loop). A transition from any state
/// skips the state it leads to unless `toSelf`, so a trigger set every frame does not restart it.
struct ControllerTransition {
  int from = -1; // state index, or `ControllerAsset::kAnyState`
  int to = 0;
  std::vector<TransitionCondition> conditions;
  std::optional<float> exitTime;
  bool interrupt = true;
  bool toSelf = false;
};

/// An animation controller asset (content/animation/<name>.json, docs/animation-format.md):
/// parameters, clips, states with behaviours, transitions and the entry state. Immutable once
/// read; controllers share it.
class ControllerAsset {
public:
  static constexpr int kAnyState = -1;

  /// Reads an asset from its JSON; `file` names it in messages and `project` gives layer names
  /// to behaviour fields (may be null). Every state behaviour is made once to check its fields.
  /// Throws `LoadError` naming the file and the JSON pointer.
  static std::shared_ptr<const ControllerAsset> read(const nlohmann::json& j, std::string name,
                                                     std::string file,
                                                     const Project* project = nullptr);
  /// Reads the file `path`; throws `LoadError`.
  static std::shared_ptr<const ControllerAsset>
  load(const std::filesystem::path& path, std::string name, const Project* project = nullptr);

  const std::string& name() const { return m_name; }
  const std::string& file() const { return m_file; }
  const std::vector<ControllerParameter>& parameters() const { return m_parameters; }
  const std::vector<AnimationClip>& clips() const { return m_clips; }
  const std::vector<ControllerState>& states() const { return m_states; }
  const std::vector<ControllerTransition>& transitions() const { return m_transitions; }
  int entryState() const { return m_entry; }

  /// Index of the parameter or state `name`, or -1.
  int parameterIndex(std::string_view name) const;
  int stateIndex(std::string_view name) const;
  /// The clip of state `state`, or nullptr.
  const AnimationClip* clipOf(int state) const;
  /// New instances of the behaviours of state `state`, with their fields set.
  std::vector<std::unique_ptr<StateBehaviour>> createBehaviours(int state) const;

private:
  class Reader;

  std::string m_name;
  std::string m_file;
  const Project* m_project = nullptr;
  std::vector<ControllerParameter> m_parameters;
  std::vector<AnimationClip> m_clips;
  std::vector<ControllerState> m_states;
  std::vector<ControllerTransition> m_transitions;
  int m_entry = 0;
};

using ControllerHandle = std::shared_ptr<const ControllerAsset>;

/// A controller asset field holds the asset's name ("frog" for content/animation/frog.json),
/// loaded through the animation module's cache; null for none.
template <> struct FieldTraits<ControllerHandle> {
  static constexpr const char* kind = "controller";
  static void read(const json& j, ControllerHandle& v, LoadContext& ctx);
  static json write(const ControllerHandle& v, DumpContext&);
};

} // namespace gf
