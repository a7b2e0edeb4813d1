#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/action_binding.hpp"

namespace gf {

class Action;
class ActionMap;
class ActionRegistry;
class ActionSet;
class Engine;
class Input;

/// Thrown by a lookup of an action or a map that is not there.
class ActionNotFound : public std::out_of_range {
public:
  using std::out_of_range::out_of_range;
};

enum class ActionType { Value, Button, PassThrough };
enum class ActionPhase { Disabled, Waiting, Started, Performed, Canceled };

/// What a listener is told: which action, which notification, and the action's value.
struct ActionContext {
  const Action* action = nullptr;
  ActionPhase phase = ActionPhase::Waiting;
  float value = 0;
  float readValue() const { return value; }
};

using ActionCallback = std::function<void(const ActionContext&)>;

/// One notification of an action (started, performed or canceled) and its listeners. A
/// listener added or removed while the notification is being delivered takes effect from the
/// next one. A listener that throws is logged and the others still run.
class ActionEvent {
public:
  using ListenerId = std::uint64_t;
  /// Adds `callback`; the id removes it again.
  ListenerId add(ActionCallback callback);
  void remove(ListenerId id);
  std::size_t listenerCount() const { return m_listeners.size(); }
  /// Calls every listener (the action's delivery does).
  void notify(const ActionContext& context) const;

private:
  struct Listener {
    ListenerId id;
    ActionCallback callback;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Listener>> m_listeners;
  ListenerId m_next = 1;
};

/// A pattern over bindings: a binding matches when every part that is given matches; an empty
/// mask matches every binding.
/// - `path`: the binding's path, exactly ("<Keyboard>/space", "1DAxis").
/// - `groups`: one group, among the binding's ';'-separated "groups" ("Keyboard" matches
///   "Keyboard;Gamepad"); an empty group matches a binding without groups.
/// - `name`: the binding's name, exactly ("negative").
/// - `action`: the name or the id (with or without braces) of the binding's action.
struct BindingMask {
  std::optional<std::string> path = std::nullopt;
  std::optional<std::string> groups = std::nullopt;
  std::optional<std::string> name = std::nullopt;
  std::optional<std::string> action = std::nullopt;

  /// Whether `binding`, a binding of `action`, matches.
  bool matches(const ActionBinding& binding, const Action& action) const;
  bool operator==(const BindingMask&) const = default;
};

/// A device a control scheme uses: its path ("<Gamepad>"), whether the scheme works without
/// it, and whether it is an alternative to the device listed before it.
struct ControlSchemeDevice {
  std::string devicePath;
  bool isOptional = false;
  bool isOR = false;
};

/// A named way of playing ("Keyboard&Mouse"): the binding group that marks its bindings and
/// the devices it needs. A set only lists its schemes; a mask on the group selects one.
struct ControlScheme {
  std::string name;
  std::string bindingGroup;
  std::vector<ControlSchemeDevice> devices;
};

/// What can be enabled, searched and enumerated like an action set (a set, one of its maps, or a
/// wrapper that forwards to a set).
class ActionCollection {
public:
  virtual ~ActionCollection() = default;
  virtual void enable() = 0;
  virtual void disable() = 0;
  /// Whether any of its actions is enabled.
  virtual bool enabled() const = 0;
  virtual bool contains(const Action& action) const = 0;
  /// Its actions, in description order.
  virtual std::vector<Action*> actions() const = 0;
  /// The action named `nameOrId` ("Move", "Land/Move" or an id, with or without braces);
  /// nullptr when there is none, or `ActionNotFound` with `throwIfNotFound`.
  virtual Action* findAction(std::string_view nameOrId, bool throwIfNotFound) const = 0;
};

/// One action of a map: its bindings read a value each frame, its interaction turns changes of
/// that value into notifications, delivered once per frame before the physics steps.
///
/// - A "Button" action, or one with "Press" (behavior 0, the default): started and performed
///   when the value reaches the press point (0.5 in size), canceled when it drops below.
/// - "Press(behavior=1)" (release only): started on press, performed on release.
/// - "Press(behavior=2)" (press and release): started and performed on press, performed again
///   with the new value on release (0 when nothing of the action is held).
///   A pressed action whose value turns to the other side within one frame is released and
///   pressed again.
/// - A "Value" action without interaction: started and performed when its value leaves 0,
///   performed at every change, canceled when it returns to 0.
/// - "PassThrough": performed at every change of the value.
///
/// Of several bindings, the one with the largest value in size counts. A "1DAxis" composite of
/// a "negative" and a "positive" part gives -1, +1, or 0 when both or neither are held. With
/// the initial-state check, a control already held when the action is enabled counts as
/// pressed at the next delivery; without it, it counts once released and pressed again.
///
/// Only the bindings the set lets count are read (see `ActionSet::setBindingMask`). When that
/// changes, the next delivery sees a binding left out as released, and one let in as the
/// control it reads: pressed if held, with the initial-state check; without it, a control held
/// when its binding is let in counts once released and pressed again, as when enabling.
class Action {
public:
  const std::string& name() const { return m_name; }
  const std::string& id() const { return m_id; }
  ActionType type() const { return m_type; }
  const std::string& expectedControlType() const { return m_expectedControlType; }
  /// The interaction that drives it ("Press(behavior=2)"; empty for the type's default).
  const std::string& interactions() const { return m_interactions; }
  bool initialStateCheck() const { return m_initialStateCheck; }
  ActionMap& map() const { return *m_map; }
  /// The bindings of this action, in description order (composite parts included).
  std::vector<const ActionBinding*> bindings() const;

  ActionEvent& started() { return m_started; }
  ActionEvent& performed() { return m_performed; }
  ActionEvent& canceled() { return m_canceled; }

  /// Enabling starts it waiting for input (see the initial-state check); disabling drops an
  /// interaction in progress without a notification.
  void enable();
  void disable();
  bool enabled() const { return m_phase != ActionPhase::Disabled; }
  ActionPhase phase() const { return m_phase; }
  /// The value of its last notification or change (-1..1 for an axis, 0..1 for a button).
  float readValue() const { return m_value; }

  /// Reads the bindings and notifies (the action module calls it once per frame).
  void deliver(const Input& input);

private:
  friend class ActionMap;
  friend class ActionSet;
  enum class Mode { Press, Continuous, PassThrough };

  /// What one of its bindings reads: a control binding, or a "1DAxis" composite (the binding
  /// that opens it) with the bindings of its parts.
  struct Source {
    std::size_t binding = 0;
    bool isComposite = false;
    int whichSideWins = 0; // of a composite: 0 neither, 1 positive, 2 negative
    std::vector<std::size_t> negative = {}, positive = {};
  };

  ControlSample sample(const Input& input) const;
  ControlSample axis(const Source& source, const Input& input) const;
  /// The set changed which bindings count (see the class comment).
  void bindingsChanged();
  /// Pressed or started and not yet released; for a pass-through, away from 0.
  bool engaged() const;
  void process(float value);
  void press(float value);
  void release(float value);
  void notify(ActionPhase phase, float value);
  bool actuated(float value) const;

  ActionMap* m_map = nullptr;
  std::string m_name;
  std::string m_id;
  ActionType m_type = ActionType::Button;
  std::string m_expectedControlType;
  std::string m_interactions;
  bool m_initialStateCheck = false;
  Mode m_mode = Mode::Press;
  int m_behavior = 0; // of "Press": 0 press only, 1 release only, 2 press and release
  float m_pressPoint = 0.5f;
  std::vector<Source> m_sources;
  std::vector<std::size_t> m_bindingIndices;

  ActionEvent m_started, m_performed, m_canceled;
  ActionPhase m_phase = ActionPhase::Disabled;
  float m_value = 0;
  bool m_active = false; // pressed (or started) and not yet released
};

/// A named group of actions with their bindings ("Land"); enabled and disabled as a whole.
class ActionMap : public ActionCollection {
public:
  const std::string& name() const { return m_name; }
  const std::string& id() const { return m_id; }
  ActionSet& set() const { return *m_set; }
  const std::vector<ActionBinding>& bindings() const { return m_bindings; }

  void enable() override;
  void disable() override;
  bool enabled() const override;
  bool contains(const Action& action) const override;
  std::vector<Action*> actions() const override;
  Action* findAction(std::string_view nameOrId, bool throwIfNotFound = false) const override;

private:
  friend class ActionSet;
  friend class Action;
  class Reader;

  /// Of each binding, in step with `m_bindings`.
  struct BindingState {
    Action* action = nullptr;
    ControlReader reader; // empty for a composite
    bool counts = true;   // let in by the set's mask and devices
  };

  /// What binding `index` reads; 0 when the set leaves it out.
  ControlSample read(std::size_t index, const Input& input) const;

  ActionSet* m_set = nullptr;
  std::string m_name;
  std::string m_id;
  std::vector<std::unique_ptr<Action>> m_actions;
  std::vector<ActionBinding> m_bindings;
  std::vector<BindingState> m_states;
};

/// A live action set built from its JSON description:
///
///     {"name": "PlayerControls", "controlSchemes": [],
///      "maps": [{"name": "Land", "id": "...",
///                "actions": [{"name": "Move", "type": "Value", "id": "...",
///                             "expectedControlType": "Button", "processors": "",
///                             "interactions": "Press(behavior=2)", "initialStateCheck": true}],
///                "bindings": [{"name": "1D Axis", "id": "...", "path": "1DAxis",
///                              "interactions": "", "processors": "", "groups": "",
///                              "action": "Move", "isComposite": true,
///                              "isPartOfComposite": false}, ...]}]}
///
/// Composite parts follow their composite. An action takes its interaction from its own
/// "interactions", else from its bindings' (which must then agree). Processors are not
/// supported. "controlSchemes" lists the ways of playing:
///
///     [{"name": "Gamepad", "bindingGroup": "Gamepad",
///       "devices": [{"devicePath": "<Gamepad>", "isOptional": false, "isOR": false}]}]
///
/// ("bindingGroup" defaults to the name; "isOptional" and "isOR" to false). Each set is a
/// separate live copy: two sets built from one description both notify for one key press. Sets
/// are delivered in the order they were built.
class ActionSet : public ActionCollection {
public:
  /// Builds a set for `engine` from `description`; `source` names it in messages. Throws
  /// `LoadError` naming the place of a bad value.
  static std::unique_ptr<ActionSet> fromJson(Engine& engine, const nlohmann::json& description,
                                             const std::string& source);
  /// The same from JSON text.
  static std::unique_ptr<ActionSet> parse(Engine& engine, const std::string& text,
                                          const std::string& source);
  ~ActionSet() override;
  ActionSet(const ActionSet&) = delete;
  ActionSet& operator=(const ActionSet&) = delete;

  const std::string& name() const { return m_name; }
  Engine& engine() const { return m_engine; }
  const std::vector<std::unique_ptr<ActionMap>>& maps() const { return m_maps; }
  /// The map named `nameOrId`; nullptr, or `ActionNotFound` with `throwIfNotFound`.
  ActionMap* findMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
  /// Every binding of every map, in order.
  std::vector<const ActionBinding*> bindings() const;
  /// The control schemes of the description, in order (empty when it has none).
  const std::vector<ControlScheme>& controlSchemes() const { return m_controlSchemes; }
  /// The index in `bindings()` of the first binding that matches `mask`, with `action` set to
  /// its action; -1 and nullptr when none does. Searches every binding, whatever the set's
  /// own mask and devices.
  int findBinding(const BindingMask& mask, Action*& action) const;

  /// The mask a binding must match to count in evaluation; none (every binding counts) when
  /// unset. A composite's part counts when it or its composite matches.
  const std::optional<BindingMask>& bindingMask() const { return m_bindingMask; }
  /// Sets the mask, or clears it with `std::nullopt`. May be called at any time, from a
  /// listener too; the actions see the change at their next delivery (see `Action`).
  void setBindingMask(std::optional<BindingMask> mask);
  /// The devices ("<Keyboard>", "<Gamepad>") whose bindings count; none for every device. A
  /// binding counts only when its path's device is listed, so a binding without a device (an
  /// empty path) counts for none; a composite's parts are judged by their own paths.
  const std::optional<std::vector<std::string>>& devices() const { return m_devices; }
  /// Sets the device list, or clears it with `std::nullopt`; takes effect as `setBindingMask`.
  void setDevices(std::optional<std::vector<std::string>> devices);

  void enable() override;
  void disable() override;
  bool enabled() const override;
  bool contains(const Action& action) const override;
  std::vector<Action*> actions() const override;
  Action* findAction(std::string_view nameOrId, bool throwIfNotFound = false) const override;

  /// Delivers every enabled action (the action module calls it).
  void deliver(const Input& input);

private:
  explicit ActionSet(Engine& engine);
  /// Works out again which bindings count, and tells the actions.
  void filterBindings();
  bool onListedDevice(const ActionBinding& binding) const;

  Engine& m_engine;
  std::shared_ptr<ActionRegistry> m_registry;
  std::string m_name;
  std::vector<std::unique_ptr<ActionMap>> m_maps;
  std::vector<ControlScheme> m_controlSchemes;
  std::optional<BindingMask> m_bindingMask;
  std::optional<std::vector<std::string>> m_devices;
};

} // namespace gf
