/*
 * Builds live input actions from a JSON description and turns control values into started,
 * performed and canceled notifications. Loading creates the maps with their actions and bindings
 * and resolves each control path to a reader; actions then refer to bindings by index into two
 * parallel vectors of their map. On delivery a set hands the input to its actions, which sample
 * the bindings that count, keep the strongest value and run it through a state machine that calls
 * the listeners. The mask and the device list only change which bindings are read, so a press
 * whose binding is left out ends through ordinary delivery.
 */
#include "engine/input/action_set.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/action_module.hpp"
#include "engine/io/json_cursor.hpp"
#include "engine/io/json_file.hpp"

namespace gf {
namespace {

// Strips one pair of braces, and only when both are there: "{7f}" becomes "7f", while "{7f" stays
// whole. The result views the caller's characters and must not outlive them.
std::string_view withoutBraces(std::string_view id) {
  if (id.size() >= 2 && id.front() == '{' && id.back() == '}') return id.substr(1, id.size() - 2);
  return id;
}

// `a` has to be the stored id: the empty check is on that side only, so that an entry without an
// id is not found by an empty search text.
bool sameId(std::string_view a, std::string_view b) {
  return !a.empty() && withoutBraces(a) == withoutBraces(b);
}

float sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

const char* phaseName(ActionPhase phase) {
  switch (phase) {
  case ActionPhase::Started:
    return "started";
  case ActionPhase::Performed:
    return "performed";
  case ActionPhase::Canceled:
    return "canceled";
  default:
    return "waiting";
  }
}

/// A 1D axis from its sides: positive minus negative, or one side when the composite says
/// which side wins when both are held (1 positive, 2 negative).
float combineAxis(float negative, float positive, int whichSideWins) {
  // With both sides at 1, setting 1 gives 1, setting 2 gives -1 and setting 0 gives 1 - 1 = 0. A
  // winning side that reads 0 falls through to the subtraction, so setting 1 with only the
  // negative side held still gives -1.
  if (whichSideWins == 1 && positive > 0) return positive;
  if (whichSideWins == 2 && negative > 0) return -negative;
  return positive - negative;
}

/// Whether `group` is one of the ';'-separated `groups`; an empty group stands for none.
bool inGroups(std::string_view groups, std::string_view group) {
  if (group.empty()) return groups.empty();
  // Whole entries are compared, so "Key" does not match "Keyboard;Gamepad". The first pass tests
  // "Keyboard" and leaves "Gamepad"; with no semicolon left, the last pass tests the remainder and
  // empties the view, which ends the loop.
  while (!groups.empty()) {
    const std::size_t semicolon = groups.find(';');
    if (groups.substr(0, semicolon) == group) return true;
    groups =
        semicolon == std::string_view::npos ? std::string_view() : groups.substr(semicolon + 1);
  }
  return false;
}

} // namespace

// Masks

bool BindingMask::matches(const ActionBinding& binding, const Action& bound) const {
  // An unset field is skipped, but one set to an empty string is still compared: an empty `path`
  // matches only bindings whose path is empty.
  if (path && *path != binding.path) return false;
  if (groups && !inGroups(binding.groups, *groups)) return false;
  if (name && *name != binding.name) return false;
  return !action || *action == bound.name() || sameId(bound.id(), *action);
}

// Listeners

ActionEvent::ListenerId ActionEvent::add(ActionCallback callback) {
  // Ids count up from 1 and are not reused after a removal, so a stale id given to `remove`
  // matches nothing.
  const ListenerId id = m_next++;
  m_listeners.push_back(std::make_shared<Listener>(Listener{id, std::move(callback)}));
  return id;
}

void ActionEvent::remove(ListenerId id) {
  std::erase_if(m_listeners, [id](const std::shared_ptr<Listener>& l) {
    if (l->id != id) return false;
    // Erasing alone would not reach a `notify` that is already walking its copy of the list. The
    // flag sits on the shared listener, so that walk sees it and skips the callback.
    l->removed = true;
    return true;
  });
}

void ActionEvent::notify(const ActionContext& context) const {
  // Walks a copy because a callback may add or remove listeners, which would invalidate iterators
  // into the member. The shared pointers also keep a callback alive while it runs, even when it
  // removes itself.
  const std::vector<std::shared_ptr<Listener>> listeners = m_listeners;
  for (const auto& l : listeners) {
    if (l->removed) continue;
    try {
      l->callback(context);
    } catch (const std::exception& e) {
      Log::error("input action '" + context.action->name() + "' " + phaseName(context.phase) +
                 ": " + e.what());
    }
  }
}

// Action

std::vector<const ActionBinding*> Action::bindings() const {
  // The pointers lead into the map's own vector, which grows only while the description is read.
  std::vector<const ActionBinding*> out;
  for (std::size_t i : m_bindingIndices)
    out.push_back(&m_map->m_bindings[i]);
  return out;
}

void Action::enable() {
  // Enabling an enabled action changes nothing, so a repeated call from its map or set neither
  // drops a press in progress nor takes a new resting value.
  if (enabled()) return;
  m_phase = ActionPhase::Waiting;
  m_active = false;
  // Without the check, what is held now is the resting state; with it, a held control is
  // a change from rest and counts at the next delivery.
  m_value = m_initialStateCheck ? 0 : sample(m_map->set().engine().input()).now;
}

void Action::disable() {
  // The phase doubles as the enabled flag. When a listener calls this in the middle of a delivery,
  // the checks in `notify` and `deliver` see it and hold back the notifications still to come.
  m_phase = ActionPhase::Disabled;
  m_active = false;
  m_value = 0;
}

ControlSample Action::sample(const Input& input) const {
  // Compares by size and keeps the sign: readings of 0.4 and -0.9 give -0.9. On a tie the earlier
  // binding wins, since the comparison is strict. `now` and `peak` are chosen separately and may
  // come from different bindings.
  ControlSample best;
  for (const Source& source : m_sources) {
    const ControlSample s =
        source.isComposite ? axis(source, input) : m_map->read(source.binding, input);
    if (std::abs(s.now) > std::abs(best.now)) best.now = s.now;
    if (std::abs(s.peak) > std::abs(best.peak)) best.peak = s.peak;
  }
  return best;
}

ControlSample Action::axis(const Source& source, const Input& input) const {
  // Each side starts at 0 and takes the maximum, so a part that reads negative adds nothing.
  // Several parts on one side act as alternatives.
  const auto strongest = [&](const std::vector<std::size_t>& parts) {
    ControlSample side;
    for (std::size_t part : parts) {
      const ControlSample s = m_map->read(part, input);
      side = {std::max(side.now, s.now), std::max(side.peak, s.peak)};
    }
    return side;
  };
  const ControlSample neg = strongest(source.negative);
  const ControlSample pos = strongest(source.positive);
  // The two values are combined apart: a positive key tapped within the frame gives `now` 0 - 0 =
  // 0 and `peak` 1 - 0 = 1, so the tap is still visible to `deliver`.
  return ControlSample{combineAxis(neg.now, pos.now, source.whichSideWins),
                       combineAxis(neg.peak, pos.peak, source.whichSideWins)};
}

// The pass-through mode does not maintain `m_active`, so its value stands in for it.
bool Action::engaged() const { return m_mode == Mode::PassThrough ? m_value != 0 : m_active; }

void Action::bindingsChanged() {
  // A binding left out of an engaged action reads as released at the next delivery, so
  // nothing stays pressed. Otherwise a control held as its binding is let in is the resting
  // state, as when enabling without the initial-state check.
  if (!enabled() || m_initialStateCheck || engaged()) return;
  m_value = sample(m_map->set().engine().input()).now;
}

void Action::deliver(const Input& input) {
  if (!enabled()) return;
  // A control held since the last frame and released in this one can read `now` 0 and `peak` 1.
  // With `m_value` already 1 the peak brings nothing new, and only the release is processed.
  const ControlSample s = sample(input);
  // A press that began and ended within the frame is seen at its peak first.
  if (std::abs(s.peak) > std::abs(s.now) && s.peak != m_value) process(s.peak);
  // Checked again because a listener called for the peak may have disabled the action. A tap from
  // rest with `now` 0 and `peak` 1 runs `process(1)` and then `process(0)`; in the default press
  // behavior that is started, performed, canceled.
  if (enabled()) process(s.now);
}

bool Action::actuated(float value) const {
  // The press point is inclusive and works on the size: at 0.5, both 0.5 and -0.5 are on and 0.49
  // is off. The same point decides the release. The other modes treat any value but 0 as on.
  return m_mode == Mode::Press ? std::abs(value) >= m_pressPoint : value != 0;
}

void Action::process(float value) {
  const float previous = m_value;
  const bool wasOn = actuated(previous);
  const bool isOn = actuated(value);
  // Stored before any listener runs, so `readValue` called from one gives the new value. The old
  // value and both on/off states therefore have to be worked out first.
  m_value = value;
  switch (m_mode) {
  case Mode::PassThrough:
    // A return to 0 is a change like any other and is reported as performed with value 0.
    if (value != previous) notify(ActionPhase::Performed, value);
    return;
  case Mode::Continuous:
    // Readings of 0, 0.3, 0.7, 0 give started and performed at 0.3, performed at 0.7, and canceled
    // at 0. A steady 0.7 gives nothing further.
    if (!m_active && isOn) {
      m_active = true;
      notify(ActionPhase::Started, value);
      notify(ActionPhase::Performed, value);
    } else if (m_active && !isOn) {
      m_active = false;
      notify(ActionPhase::Canceled, value);
      m_phase = ActionPhase::Waiting;
    } else if (m_active && value != previous) {
      notify(ActionPhase::Performed, value);
    }
    return;
  case Mode::Press:
    // An axis going from -1 to 1 between two readings is on both times, so no on/off change would
    // show it. The sign test turns it into a release followed by a press, both carrying the new
    // value 1.
    if (m_active && wasOn && isOn && sign(value) != sign(previous)) {
      release(value);
      press(value);
    } else if (!m_active && isOn && !wasOn) {
      // `wasOn` must be false here: a control held when the action was enabled without the
      // initial-state check left `m_value` at 1, and it has to read below the press point once
      // before it can press.
      press(value);
    } else if (m_active && !isOn) {
      release(value);
    }
    return;
  }
}

void Action::press(float value) {
  m_active = true;
  notify(ActionPhase::Started, value);
  // In release-only behavior the phase stays at started until the control is let go.
  if (m_behavior != 1) notify(ActionPhase::Performed, value);
}

void Action::release(float value) {
  // Cleared before the listeners run, so a mask or device change made by one of them finds the
  // action no longer engaged.
  m_active = false;
  if (m_behavior == 0)
    notify(ActionPhase::Canceled, value);
  else
    notify(ActionPhase::Performed, value);
  // The listener just called may have disabled the action, and setting the waiting phase then
  // would enable it again.
  if (enabled()) m_phase = ActionPhase::Waiting;
}

void Action::notify(ActionPhase phase, float value) {
  if (!enabled()) return; // a listener disabled it
  m_phase = phase;
  const ActionContext context{this, phase, value};
  switch (phase) {
  case ActionPhase::Started:
    m_started.notify(context);
    break;
  case ActionPhase::Performed:
    m_performed.notify(context);
    break;
  case ActionPhase::Canceled:
    m_canceled.notify(context);
    break;
  default:
    break;
  }
}

// Map

void ActionMap::enable() {
  for (const auto& a : m_actions)
    a->enable();
}

void ActionMap::disable() {
  for (const auto& a : m_actions)
    a->disable();
}

bool ActionMap::enabled() const {
  for (const auto& a : m_actions)
    if (a->enabled()) return true;
  return false;
}

bool ActionMap::contains(const Action& action) const { return &action.map() == this; }

// A binding left out reads 0 without its reader being called. Do not ask for a composite's own
// index: its reader is empty, and calling an empty `std::function` throws. `Action::axis` asks for
// the parts instead.
ControlSample ActionMap::read(std::size_t index, const Input& input) const {
  const BindingState& state = m_states[index];
  return state.counts ? state.reader(input) : ControlSample{};
}

std::vector<Action*> ActionMap::actions() const {
  std::vector<Action*> out;
  for (const auto& a : m_actions)
    out.push_back(a.get());
  return out;
}

// Name and id are tested together for each action, so the first action in description order that
// matches by either one wins.
Action* ActionMap::findAction(std::string_view nameOrId, bool throwIfNotFound) const {
  for (const auto& a : m_actions)
    if (a->name() == nameOrId || sameId(a->id(), nameOrId)) return a.get();
  if (throwIfNotFound)
    throw ActionNotFound("action map '" + m_name + "' has no action '" + std::string(nameOrId) +
                         "'");
  return nullptr;
}

// Reading the description

class ActionMap::Reader {
public:
  // One reader serves one map: `m_composite` carries over from binding to binding and must start
  // out null.
  explicit Reader(ActionMap& map) : m_map(map) {}

  void read(const JsonCursor& at) {
    at.expectKeys({"name", "id", "actions", "bindings"});
    m_map.m_name = at["name"].string();
    m_map.m_id = at.string("id", "");
    // Actions come before bindings, because `readBinding` looks up the action each binding names.
    // The pointers it keeps stay valid as the vector grows, since the map owns its actions through
    // `unique_ptr`.
    const JsonCursor actions = at["actions"];
    for (std::size_t i = 0; i < actions.size(); ++i)
      readAction(actions[i]);
    if (at.has("bindings")) {
      const JsonCursor bindings = at["bindings"];
      for (std::size_t i = 0; i < bindings.size(); ++i)
        readBinding(bindings[i]);
    }
  }

private:
  void readAction(const JsonCursor& at) {
    at.expectKeys({"name", "type", "id", "expectedControlType", "processors", "interactions",
                   "initialStateCheck"});
    // The action is built on the side and joins the map only after its checks, so the duplicate
    // test below cannot find the action itself.
    auto a = std::make_unique<Action>();
    a->m_map = &m_map;
    a->m_name = at["name"].string();
    if (a->m_name.empty()) at["name"].fail("expected an action name");
    // The lookup also compares ids, so a name equal to the id of an earlier action is refused too.
    if (m_map.findAction(a->m_name)) at["name"].fail("duplicate action '" + a->m_name + "'");
    a->m_id = at.string("id", "");
    const std::string type = at["type"].string();
    if (type == "Value")
      a->m_type = ActionType::Value;
    else if (type == "Button")
      a->m_type = ActionType::Button;
    else if (type == "PassThrough")
      a->m_type = ActionType::PassThrough;
    else
      at["type"].fail("expected \"Value\", \"Button\" or \"PassThrough\"");
    a->m_expectedControlType = at.string("expectedControlType", "");
    noProcessors(at);
    a->m_initialStateCheck = at.boolean("initialStateCheck", false);
    // The type gives the starting mode. This has to come before the interaction is read, because
    // an interaction switches any type to the press mode.
    a->m_mode = a->m_type == ActionType::Value         ? Action::Mode::Continuous
                : a->m_type == ActionType::PassThrough ? Action::Mode::PassThrough
                                                       : Action::Mode::Press;
    if (at.has("interactions")) setInteraction(*a, at["interactions"]);
    m_map.m_actions.push_back(std::move(a));
  }

  static void noProcessors(const JsonCursor& at) {
    if (at.has("processors") && !at["processors"].string().empty())
      at["processors"].fail("processors are not supported");
  }

  /// The action's interaction; its own, or the first binding's, must agree with later ones.
  void setInteraction(Action& a, const JsonCursor& at) {
    // The texts are compared as written: "Press" and "Press(behavior=0)" behave alike but count as
    // a conflict on one action. An empty text neither sets an interaction nor conflicts with one.
    const std::string text = at.string();
    if (text.empty()) return;
    if (!a.m_interactions.empty()) {
      if (text != a.m_interactions)
        at.fail("the action already has the interaction \"" + a.m_interactions + "\"");
      return;
    }
    NamedParameters p;
    try {
      p = parseNamedParameters(text);
    } catch (const std::invalid_argument& e) {
      at.fail(std::string("bad interaction: ") + e.what());
    }
    if (p.name != "Press") at.fail("unknown interaction '" + p.name + "' (supported: \"Press\")");
    for (const auto& [key, value] : p.parameters) {
      // Values are floats, so the exact comparison turns away 1.5 before the cast could cut it to
      // 1. A press point of 0 is refused because a control at rest would then already count as
      // pressed.
      if (key == "behavior" && (value == 0 || value == 1 || value == 2))
        a.m_behavior = static_cast<int>(value);
      else if (key == "pressPoint" && value > 0 && value <= 1)
        a.m_pressPoint = value;
      else
        at.fail("bad parameter '" + key + "' of Press (behavior 0, 1 or 2; pressPoint in (0, 1])");
    }
    a.m_interactions = text;
    a.m_mode = Action::Mode::Press;
  }

  void readBinding(const JsonCursor& at) {
    at.expectKeys({"name", "id", "path", "interactions", "processors", "groups", "action",
                   "isComposite", "isPartOfComposite"});
    noProcessors(at);
    ActionBinding b;
    b.name = at.string("name", "");
    b.id = at.string("id", "");
    b.path = at.string("path", "");
    b.interactions = at.string("interactions", "");
    b.groups = at.string("groups", "");
    b.action = at["action"].string();
    b.isComposite = at.boolean("isComposite", false);
    b.isPartOfComposite = at.boolean("isPartOfComposite", false);
    if (b.isComposite && b.isPartOfComposite)
      at.fail("a binding is a composite or a part of one, not both");
    // The binding may name its action by name or by id.
    Action* action = m_map.findAction(b.action);
    if (!action) at["action"].fail("the map has no action '" + b.action + "'");
    // An interaction written on one binding drives the whole action, its other bindings included.
    if (at.has("interactions")) setInteraction(*action, at["interactions"]);

    // The place this binding will take. `m_bindings` and `m_states` are pushed together at the
    // end, one entry each per binding, so that an index means the same binding in both.
    const std::size_t index = m_map.m_bindings.size();
    ActionMap::BindingState state{action, {}, true};
    if (b.isPartOfComposite) {
      readPart(at, b, *action, index);
      state.reader = control(at, b.path);
    } else {
      // Any binding that is not a part closes the open composite. In the order composite,
      // negative, plain binding, positive, the last one is refused.
      m_composite = nullptr;
      if (b.isComposite)
        startComposite(at, b, *action, index);
      else {
        // Only plain bindings and composites become sources. A part is listed under its
        // composite's source, so that `sample` does not read it a second time as a control of its
        // own.
        action->m_sources.push_back(Action::Source{.binding = index});
        state.reader = control(at, b.path);
      }
    }
    action->m_bindingIndices.push_back(index);
    m_map.m_bindings.push_back(std::move(b));
    m_map.m_states.push_back(std::move(state));
  }

  // Paths are resolved while loading, so an unknown device or control fails the load at the
  // binding's path and not in some later frame.
  ControlReader control(const JsonCursor& at, const std::string& path) {
    try {
      return controlAt(path);
    } catch (const std::invalid_argument& e) {
      at["path"].fail(e.what());
    }
  }

  void startComposite(const JsonCursor& at, const ActionBinding& b, Action& action,
                      std::size_t index) {
    NamedParameters p;
    try {
      p = parseNamedParameters(b.path);
    } catch (const std::invalid_argument& e) {
      at["path"].fail(std::string("bad composite: ") + e.what());
    }
    if (p.name != "1DAxis")
      at["path"].fail("unknown composite '" + p.name + "' (supported: \"1DAxis\")");
    // A composite with no parts after it is accepted and reads 0.
    Action::Source source{.binding = index, .isComposite = true};
    for (const auto& [key, value] : p.parameters) {
      if (key != "whichSideWins" || !(value == 0 || value == 1 || value == 2))
        at["path"].fail("bad parameter '" + key + "' of 1DAxis (whichSideWins 0, 1 or 2)");
      source.whichSideWins = static_cast<int>(value);
    }
    action.m_sources.push_back(std::move(source));
    m_composite = &action;
  }

  void readPart(const JsonCursor& at, const ActionBinding& b, Action& action, std::size_t index) {
    if (!m_composite) at.fail("a composite part must follow its composite binding");
    if (&action != m_composite) at["action"].fail("a part must bind its composite's action");
    // The open composite is the action's last source: adding any other source goes through a
    // binding that first clears `m_composite`. Keep that order if sources are ever added
    // elsewhere.
    Action::Source& composite = action.m_sources.back();
    // A side may be given more than once, for example "a" and "leftArrow" both as "negative";
    // either key then drives it.
    if (b.name == "negative")
      composite.negative.push_back(index);
    else if (b.name == "positive")
      composite.positive.push_back(index);
    else
      at["name"].fail("a part of a 1DAxis is \"negative\" or \"positive\"");
  }

  ActionMap& m_map;
  Action* m_composite = nullptr; // the action of the composite whose parts may follow
};

// Control schemes

namespace {

ControlSchemeDevice readSchemeDevice(const JsonCursor& at) {
  at.expectKeys({"devicePath", "isOptional", "isOR"});
  ControlSchemeDevice d;
  d.devicePath = at["devicePath"].string();
  const std::string& path = d.devicePath;
  // The shortest accepted form has one character between the brackets, so "<>" fails. A control
  // path such as "<Keyboard>/a" fails because it does not end in '>'.
  if (path.size() < 3 || path.front() != '<' || path.back() != '>' ||
      path.find('/') != std::string::npos)
    at["devicePath"].fail("expected a device such as \"<Keyboard>\"");
  d.isOptional = at.boolean("isOptional", false);
  d.isOR = at.boolean("isOR", false);
  return d;
}

std::vector<ControlScheme> readControlSchemes(const JsonCursor& at) {
  std::vector<ControlScheme> schemes;
  for (std::size_t i = 0; i < at.size(); ++i) {
    const JsonCursor entry = at[i];
    entry.expectKeys({"name", "bindingGroup", "devices"});
    ControlScheme scheme;
    scheme.name = entry["name"].string();
    if (scheme.name.empty()) entry["name"].fail("expected a control scheme name");
    for (const ControlScheme& other : schemes)
      if (other.name == scheme.name)
        entry["name"].fail("duplicate control scheme '" + scheme.name + "'");
    // Read after the name, which serves as the default group.
    scheme.bindingGroup = entry.string("bindingGroup", scheme.name);
    if (entry.has("devices")) {
      const JsonCursor devices = entry["devices"];
      for (std::size_t d = 0; d < devices.size(); ++d)
        scheme.devices.push_back(readSchemeDevice(devices[d]));
    }
    schemes.push_back(std::move(scheme));
  }
  return schemes;
}

} // namespace

// Set

ActionSet::ActionSet(Engine& engine)
    : m_engine(engine), m_registry(ActionModule::of(engine).registry()) {
  // The registry keeps the raw address, so a set must stay where it was built; copying is deleted
  // and sets are handed out by `unique_ptr`.
  m_registry->add(*this);
}

// Leaves the list before the maps and actions are destroyed. The set's own share keeps the
// registry alive even when the module has gone first.
ActionSet::~ActionSet() { m_registry->remove(*this); }

std::unique_ptr<ActionSet> ActionSet::fromJson(Engine& engine, const nlohmann::json& description,
                                               const std::string& source) {
  const JsonCursor at(description, source);
  at.expectKeys({"name", "maps", "controlSchemes"});
  // The constructor is private, so `make_unique` cannot reach it. The set registers here, before
  // it is filled; if a later step throws, the `unique_ptr` destroys it and the destructor takes it
  // off the list again.
  std::unique_ptr<ActionSet> set(new ActionSet(engine));
  set->m_name = at.string("name", "");
  if (at.has("controlSchemes")) set->m_controlSchemes = readControlSchemes(at["controlSchemes"]);
  const JsonCursor maps = at["maps"];
  for (std::size_t i = 0; i < maps.size(); ++i) {
    auto map = std::make_unique<ActionMap>();
    map->m_set = set.get();
    ActionMap::Reader(*map).read(maps[i]);
    // Tested before the map is added, so it cannot find itself. A name equal to an earlier map's
    // id is refused as well.
    if (set->findMap(map->name())) maps[i]["name"].fail("duplicate map '" + map->name() + "'");
    set->m_maps.push_back(std::move(map));
  }
  return set;
}

std::unique_ptr<ActionSet> ActionSet::parse(Engine& engine, const std::string& text,
                                            const std::string& source) {
  const nlohmann::json j = parseJson(text, source);
  return readingJson(source, [&] { return fromJson(engine, j, source); });
}

ActionMap* ActionSet::findMap(std::string_view nameOrId, bool throwIfNotFound) const {
  for (const auto& m : m_maps)
    if (m->name() == nameOrId || sameId(m->id(), nameOrId)) return m.get();
  if (throwIfNotFound)
    throw ActionNotFound("action set '" + m_name + "' has no map '" + std::string(nameOrId) + "'");
  return nullptr;
}

std::vector<const ActionBinding*> ActionSet::bindings() const {
  std::vector<const ActionBinding*> out;
  for (const auto& m : m_maps)
    for (const ActionBinding& b : m->bindings())
      out.push_back(&b);
  return out;
}

int ActionSet::findBinding(const BindingMask& mask, Action*& action) const {
  // The index runs on across maps to agree with the order of `bindings()`: when the first map has
  // 3 bindings, a match at position 1 of the second returns 4.
  int index = 0;
  for (const auto& m : m_maps)
    for (std::size_t i = 0; i < m->m_bindings.size(); ++i, ++index)
      if (mask.matches(m->m_bindings[i], *m->m_states[i].action)) {
        action = m->m_states[i].action;
        return index;
      }
  action = nullptr;
  return -1;
}

void ActionSet::setBindingMask(std::optional<BindingMask> mask) {
  // Setting an equal mask must not reach `bindingsChanged`: there an idle action without the
  // initial-state check would take a control pressed since its last delivery as the resting state
  // and miss the press.
  if (mask == m_bindingMask) return;
  m_bindingMask = std::move(mask);
  filterBindings();
}

void ActionSet::setDevices(std::optional<std::vector<std::string>> devices) {
  if (devices == m_devices) return;
  m_devices = std::move(devices);
  filterBindings();
}

bool ActionSet::onListedDevice(const ActionBinding& binding) const {
  // An unset list lets in every device, while a list that is set but empty lets in none. A
  // composite's own path has no device, so with a list set it does not count, which is harmless
  // because only its parts are read.
  if (!m_devices) return true;
  const std::string_view device = deviceOf(binding.path);
  return std::find(m_devices->begin(), m_devices->end(), device) != m_devices->end();
}

void ActionSet::filterBindings() {
  for (const auto& m : m_maps) {
    bool compositeMatched = false; // parts follow their composite
    for (std::size_t i = 0; i < m->m_bindings.size(); ++i) {
      const ActionBinding& b = m->m_bindings[i];
      ActionMap::BindingState& state = m->m_states[i];
      const bool matched = !m_bindingMask || m_bindingMask->matches(b, *state.action);
      if (!b.isPartOfComposite) compositeMatched = matched;
      // With the mask on group "Keyboard" and a composite in that group, parts without groups
      // count through it. The device test has no such inheritance: a "<Keyboard>/a" part is left
      // out when only "<Gamepad>" is listed.
      state.counts = (matched || (b.isPartOfComposite && compositeMatched)) && onListedDevice(b);
    }
  }
  // A second pass, because `bindingsChanged` samples all of an action's bindings and needs every
  // `counts` flag settled first.
  for (const auto& m : m_maps)
    for (const auto& a : m->m_actions)
      a->bindingsChanged();
}

void ActionSet::enable() {
  for (const auto& m : m_maps)
    m->enable();
}

void ActionSet::disable() {
  for (const auto& m : m_maps)
    m->disable();
}

bool ActionSet::enabled() const {
  for (const auto& m : m_maps)
    if (m->enabled()) return true;
  return false;
}

bool ActionSet::contains(const Action& action) const { return &action.map().set() == this; }

std::vector<Action*> ActionSet::actions() const {
  std::vector<Action*> out;
  for (const auto& m : m_maps)
    for (Action* a : m->actions())
      out.push_back(a);
  return out;
}

Action* ActionSet::findAction(std::string_view nameOrId, bool throwIfNotFound) const {
  const std::size_t slash = nameOrId.find('/');
  // Splits at the first slash: "Land/Move" looks for "Move" in map "Land", and an action whose own
  // name holds a slash is found only with its map in front. Without a slash, the first map that
  // has a match wins.
  if (slash != std::string_view::npos) {
    if (ActionMap* m = findMap(nameOrId.substr(0, slash)))
      if (Action* a = m->findAction(nameOrId.substr(slash + 1))) return a;
  } else {
    for (const auto& m : m_maps)
      if (Action* a = m->findAction(nameOrId)) return a;
  }
  if (throwIfNotFound)
    throw ActionNotFound("action set '" + m_name + "' has no action '" + std::string(nameOrId) +
                         "'");
  return nullptr;
}

void ActionSet::deliver(const Input& input) {
  // Disabled actions return at once. One that a listener enables during this walk is still
  // delivered in the same pass if it comes later in the order.
  for (const auto& m : m_maps)
    for (const auto& a : m->m_actions)
      a->deliver(input);
}

} // namespace gf
