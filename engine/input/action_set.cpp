#include "engine/input/action_set.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/action_module.hpp"
#include "engine/io/json_cursor.hpp"
#include "engine/io/json_file.hpp"

namespace gf {
namespace {

std::string_view withoutBraces(std::string_view id) {
  if (id.size() >= 2 && id.front() == '{' && id.back() == '}') return id.substr(1, id.size() - 2);
  return id;
}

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

/// A 1D axis from its parts: positive minus negative, or one side when the composite says
/// which side wins when both are held (1 positive, 2 negative).
ControlReader axisReader(std::vector<ControlReader> negative, std::vector<ControlReader> positive,
                         int whichSideWins) {
  return [negative = std::move(negative), positive = std::move(positive),
          whichSideWins](const Input& in) {
    ControlSample neg, pos;
    for (const ControlReader& r : negative) {
      const ControlSample s = r(in);
      neg = {std::max(neg.now, s.now), std::max(neg.peak, s.peak)};
    }
    for (const ControlReader& r : positive) {
      const ControlSample s = r(in);
      pos = {std::max(pos.now, s.now), std::max(pos.peak, s.peak)};
    }
    const auto combine = [whichSideWins](float n, float p) {
      if (whichSideWins == 1 && p > 0) return p;
      if (whichSideWins == 2 && n > 0) return -n;
      return p - n;
    };
    return ControlSample{combine(neg.now, pos.now), combine(neg.peak, pos.peak)};
  };
}

} // namespace

// Listeners

ActionEvent::ListenerId ActionEvent::add(ActionCallback callback) {
  const ListenerId id = m_next++;
  m_listeners.push_back(std::make_shared<Listener>(Listener{id, std::move(callback)}));
  return id;
}

void ActionEvent::remove(ListenerId id) {
  std::erase_if(m_listeners, [id](const std::shared_ptr<Listener>& l) {
    if (l->id != id) return false;
    l->removed = true;
    return true;
  });
}

void ActionEvent::notify(const ActionContext& context) const {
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
  std::vector<const ActionBinding*> out;
  for (std::size_t i : m_bindingIndices)
    out.push_back(&m_map->m_bindings[i]);
  return out;
}

void Action::enable() {
  if (enabled()) return;
  m_phase = ActionPhase::Waiting;
  m_active = false;
  // Without the check, what is held now is the resting state; with it, a held control is
  // a change from rest and counts at the next delivery.
  m_value = m_initialStateCheck ? 0 : sample(m_map->set().engine().input()).now;
}

void Action::disable() {
  m_phase = ActionPhase::Disabled;
  m_active = false;
  m_value = 0;
}

ControlSample Action::sample(const Input& input) const {
  ControlSample best;
  for (const ControlReader& source : m_sources) {
    const ControlSample s = source(input);
    if (std::abs(s.now) > std::abs(best.now)) best.now = s.now;
    if (std::abs(s.peak) > std::abs(best.peak)) best.peak = s.peak;
  }
  return best;
}

void Action::deliver(const Input& input) {
  if (!enabled()) return;
  const ControlSample s = sample(input);
  // A press that began and ended within the frame is seen at its peak first.
  if (std::abs(s.peak) > std::abs(s.now) && s.peak != m_value) process(s.peak);
  if (enabled()) process(s.now);
}

bool Action::actuated(float value) const {
  return m_mode == Mode::Press ? std::abs(value) >= m_pressPoint : value != 0;
}

void Action::process(float value) {
  const float previous = m_value;
  const bool wasOn = actuated(previous);
  const bool isOn = actuated(value);
  m_value = value;
  switch (m_mode) {
  case Mode::PassThrough:
    if (value != previous) notify(ActionPhase::Performed, value);
    return;
  case Mode::Continuous:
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
    if (m_active && wasOn && isOn && sign(value) != sign(previous)) {
      release(value);
      press(value);
    } else if (!m_active && isOn && !wasOn) {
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
  if (m_behavior != 1) notify(ActionPhase::Performed, value);
}

void Action::release(float value) {
  m_active = false;
  if (m_behavior == 0)
    notify(ActionPhase::Canceled, value);
  else
    notify(ActionPhase::Performed, value);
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

std::vector<Action*> ActionMap::actions() const {
  std::vector<Action*> out;
  for (const auto& a : m_actions)
    out.push_back(a.get());
  return out;
}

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
  explicit Reader(ActionMap& map) : m_map(map) {}

  void read(const JsonCursor& at) {
    at.expectKeys({"name", "id", "actions", "bindings"});
    m_map.m_name = at["name"].string();
    m_map.m_id = at.string("id", "");
    const JsonCursor actions = at["actions"];
    for (std::size_t i = 0; i < actions.size(); ++i)
      readAction(actions[i]);
    if (at.has("bindings")) {
      const JsonCursor bindings = at["bindings"];
      for (std::size_t i = 0; i < bindings.size(); ++i)
        readBinding(bindings[i]);
    }
    finishComposite();
  }

private:
  void readAction(const JsonCursor& at) {
    at.expectKeys({"name", "type", "id", "expectedControlType", "processors", "interactions",
                   "initialStateCheck"});
    auto a = std::make_unique<Action>();
    a->m_map = &m_map;
    a->m_name = at["name"].string();
    if (a->m_name.empty()) at["name"].fail("expected an action name");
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
    Action* action = m_map.findAction(b.action);
    if (!action) at["action"].fail("the map has no action '" + b.action + "'");
    if (at.has("interactions")) setInteraction(*action, at["interactions"]);

    if (b.isPartOfComposite)
      readPart(at, b, *action);
    else {
      finishComposite();
      if (b.isComposite)
        startComposite(at, b, *action);
      else
        action->m_sources.push_back(control(at, b.path));
    }
    action->m_bindingIndices.push_back(m_map.m_bindings.size());
    m_map.m_bindings.push_back(std::move(b));
  }

  ControlReader control(const JsonCursor& at, const std::string& path) {
    try {
      return controlAt(path);
    } catch (const std::invalid_argument& e) {
      at["path"].fail(e.what());
    }
  }

  void startComposite(const JsonCursor& at, const ActionBinding& b, Action& action) {
    NamedParameters p;
    try {
      p = parseNamedParameters(b.path);
    } catch (const std::invalid_argument& e) {
      at["path"].fail(std::string("bad composite: ") + e.what());
    }
    if (p.name != "1DAxis")
      at["path"].fail("unknown composite '" + p.name + "' (supported: \"1DAxis\")");
    m_composite = Composite{&action, {}, {}, 0, true};
    for (const auto& [key, value] : p.parameters) {
      if (key != "whichSideWins" || !(value == 0 || value == 1 || value == 2))
        at["path"].fail("bad parameter '" + key + "' of 1DAxis (whichSideWins 0, 1 or 2)");
      m_composite.whichSideWins = static_cast<int>(value);
    }
  }

  void readPart(const JsonCursor& at, const ActionBinding& b, Action& action) {
    if (!m_composite.open) at.fail("a composite part must follow its composite binding");
    if (&action != m_composite.action) at["action"].fail("a part must bind its composite's action");
    if (b.name == "negative")
      m_composite.negative.push_back(control(at, b.path));
    else if (b.name == "positive")
      m_composite.positive.push_back(control(at, b.path));
    else
      at["name"].fail("a part of a 1DAxis is \"negative\" or \"positive\"");
  }

  void finishComposite() {
    if (!m_composite.open) return;
    m_composite.action->m_sources.push_back(axisReader(std::move(m_composite.negative),
                                                       std::move(m_composite.positive),
                                                       m_composite.whichSideWins));
    m_composite = Composite{};
  }

  struct Composite {
    Action* action = nullptr;
    std::vector<ControlReader> negative, positive;
    int whichSideWins = 0;
    bool open = false;
  };

  ActionMap& m_map;
  Composite m_composite;
};

// Set

ActionSet::ActionSet(Engine& engine)
    : m_engine(engine), m_registry(ActionModule::of(engine).registry()) {
  m_registry->add(*this);
}

ActionSet::~ActionSet() { m_registry->remove(*this); }

std::unique_ptr<ActionSet> ActionSet::fromJson(Engine& engine, const nlohmann::json& description,
                                               const std::string& source) {
  const JsonCursor at(description, source);
  at.expectKeys({"name", "maps", "controlSchemes"});
  std::unique_ptr<ActionSet> set(new ActionSet(engine));
  set->m_name = at.string("name", "");
  if (at.has("controlSchemes")) at["controlSchemes"].size();
  const JsonCursor maps = at["maps"];
  for (std::size_t i = 0; i < maps.size(); ++i) {
    auto map = std::make_unique<ActionMap>();
    map->m_set = set.get();
    ActionMap::Reader(*map).read(maps[i]);
    if (set->findMap(map->name())) maps[i]["name"].fail("duplicate map '" + map->name() + "'");
    set->m_maps.push_back(std::move(map));
  }
  return set;
}

std::unique_ptr<ActionSet> ActionSet::parse(Engine& engine, const std::string& text,
                                            const std::string& source) {
  return fromJson(engine, parseJson(text, source), source);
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
  for (const auto& m : m_maps)
    for (const auto& a : m->m_actions)
      a->deliver(input);
}

} // namespace gf
