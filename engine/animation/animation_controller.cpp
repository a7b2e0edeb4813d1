/*
 * Runs a state machine over a controller asset: setters write parameter slots, and advance() moves
 * the clock, tests transitions against those slots and writes the clip's values to the object.
 * m_controller is the asset asked for and m_built the one that m_values and m_behaviours were made
 * from; build() brings them together, and setController() and the setters put it off during an
 * advance. Hooks and clip events run foreign code that may disable or destroy the object or change
 * the asset, so running() is checked again after such calls before the state is used further.
 */
#include "engine/animation/animation_controller.hpp"

#include <cmath>
#include <utility>

#include "engine/animation/animation_module.hpp"
#include "engine/animation/animation_target.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace gf {
namespace {

// The state's clock is a sum of float frame times: a time reached after a whole number of
// frames must count as reached on that frame, not one later.
constexpr double kClockSlack = 1e-6;

const char* parameterTypeName(ParameterType type) {
  switch (type) {
  case ParameterType::Bool:
    return "bool";
  case ParameterType::Int:
    return "int";
  case ParameterType::Float:
    return "float";
  case ParameterType::Trigger:
    return "trigger";
  }
  return "?";
}

} // namespace

void AnimationController::describe(Schema<AnimationController>& s) {
  s.field("controller", &AnimationController::m_controller);
  s.field("stopAction", &AnimationController::stopAction);
  // Registered methods are what callEvent() looks up, so a clip event can set a trigger on its own
  // controller. Events fire before transitions are tested, so that trigger can count in the same
  // advance.
  s.method("setTrigger", &AnimationController::setTrigger);
  s.method("resetTrigger", &AnimationController::resetTrigger);
}

void AnimationController::setController(ControllerHandle asset) {
  m_controller = std::move(asset);
  if (!m_advancing) build();
}

// Parameters

void AnimationController::report(const std::string& key, const std::string& message) const {
  // A key logs once in the component's life, since neither build() nor reset() clears the set. An
  // unknown parameter and one of the wrong type share the parameter's name as key.
  if (!m_reported.insert(key).second) return;
  Log::error(object().path() + "/AnimationController: " + message);
}

const AnimationController::Value* AnimationController::slot(const std::string& name,
                                                            ParameterType type) const {
  if (!m_controller) {
    report("", "no controller asset to set parameter '" + name + "' on");
    return nullptr;
  }
  const int index = m_controller->parameterIndex(name);
  if (index < 0 || m_controller->parameters()[index].type != type) {
    report(name, "controller '" + m_controller->name() + "' has no " + parameterTypeName(type) +
                     " parameter '" + name + "'");
    return nullptr;
  }
  // The values belong to m_built, so an index found in a different asset must not be used on them.
  return m_built == m_controller ? &m_values[index] : nullptr;
}

AnimationController::Value* AnimationController::slot(const std::string& name, ParameterType type) {
  // Building during an advance would clear the behaviours that advance() is iterating over.
  if (!m_advancing) build();
  return const_cast<Value*>(std::as_const(*this).slot(name, type));
}

void AnimationController::setTrigger(const std::string& name) {
  if (Value* v = slot(name, ParameterType::Trigger)) v->b = true;
}
void AnimationController::resetTrigger(const std::string& name) {
  if (Value* v = slot(name, ParameterType::Trigger)) v->b = false;
}
void AnimationController::setBool(const std::string& name, bool value) {
  if (Value* v = slot(name, ParameterType::Bool)) v->b = value;
}
void AnimationController::setInteger(const std::string& name, int value) {
  if (Value* v = slot(name, ParameterType::Int)) v->i = value;
}
void AnimationController::setFloat(const std::string& name, float value) {
  if (Value* v = slot(name, ParameterType::Float)) v->f = value;
}

bool AnimationController::getBool(const std::string& name) const {
  const Value* v = slot(name, ParameterType::Bool);
  // No slot also means that the asset is not built yet; the default stored in the asset answers
  // then, and false for an unknown name.
  if (v) return v->b;
  const int i = m_controller ? m_controller->parameterIndex(name) : -1;
  return i >= 0 && m_controller->parameters()[i].boolValue;
}

int AnimationController::getInteger(const std::string& name) const {
  const Value* v = slot(name, ParameterType::Int);
  if (v) return v->i;
  const int i = m_controller ? m_controller->parameterIndex(name) : -1;
  return i >= 0 ? m_controller->parameters()[i].intValue : 0;
}

float AnimationController::getFloat(const std::string& name) const {
  const Value* v = slot(name, ParameterType::Float);
  if (v) return v->f;
  const int i = m_controller ? m_controller->parameterIndex(name) : -1;
  return i >= 0 ? m_controller->parameters()[i].floatValue : 0.0f;
}

bool AnimationController::isTriggerSet(const std::string& name) const {
  const Value* v = slot(name, ParameterType::Trigger);
  // Needs no fallback to the asset, as reset() starts triggers unset whatever default the asset
  // gives them.
  return v && v->b;
}

// State

AnimationStateInfo AnimationController::currentStateInfo() const {
  AnimationStateInfo info;
  if (!m_controller) return info;
  // Until the first advance m_state is -1, which is no index, so the entry state stands in at time
  // 0.
  const bool entered = m_built == m_controller && m_state >= 0;
  const int state = entered ? m_state : m_controller->entryState();
  info.name = m_controller->states()[state].name;
  info.time = entered ? m_time : 0.0;
  if (const AnimationClip* clip = m_controller->clipOf(state)) {
    info.length = clip->length();
    info.loop = clip->loop();
    // Keeps growing past the end, for a clip that does not loop too: 1.25 s in a state with a 0.5
    // s clip gives 2.5.
    info.normalizedTime = info.time / clip->length();
  }
  return info;
}

void AnimationController::build() {
  // Cheap to call often: values and behaviours are remade only when the asset has changed.
  if (m_built == m_controller) return;
  m_built = m_controller;
  m_behaviours.clear();
  if (m_built)
    for (std::size_t s = 0; s < m_built->states().size(); ++s)
      m_behaviours.push_back(m_built->createBehaviours(static_cast<int>(s)));
  reset();
}

void AnimationController::reset() {
  m_state = -1;
  m_time = 0;
  m_values.clear();
  if (!m_built) return;
  for (const ControllerParameter& p : m_built->parameters())
    m_values.push_back({p.boolValue && p.type == ParameterType::Bool, p.intValue, p.floatValue});
}

// Lifecycle

void AnimationController::onCreate() { build(); }

// The module's list is what gets advance() called, so a disabled controller stands still.
void AnimationController::onEnable() { AnimationModule::of(engine()).add(*this); }

void AnimationController::onDisable() {
  // Asks for the module without AnimationModule::of(), which would install one if there were none.
  if (auto* module = engine().module<AnimationModule>()) module->remove(*this);
  reset();
}

// Five steps of 0.02f add up to about 0.099999998, just under a key at 0.1f; with the slack the
// key is reached on the fifth frame instead of the sixth.
double AnimationController::clock() const { return m_time + kClockSlack; }

bool AnimationController::running() const {
  return !object().destroying() && isActiveAndEnabled() && m_built == m_controller;
}

// Advance

void AnimationController::advance(float dt) {
  if (dt <= 0) return;
  build();
  if (!m_built || !running()) return;
  m_advancing = true;
  // Clears the flag on early returns and exceptions alike; left set, it would keep the setters
  // from ever building a new asset.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m_advancing};

  // 1. The first frame enters the entry state.
  if (m_state < 0) {
    // This frame's dt is not added to the clock, so the clip shows from time 0.
    enter(m_built->entryState());
    if (running()) apply();
    finishIfPlayedOut();
    return;
  }
  // 2. The state's clock moves; events passed on the way fire.
  const double previous = clock();
  m_time += dt;
  // Both ends carry the slack, so each span starts exactly where the last one ended and no event
  // is skipped or fired twice.
  fireEvents(previous, clock(), false);
  if (!running()) return;
  // 3. One transition, or the state's update hooks.
  if (const ControllerTransition* t = findTransition(previous)) {
    // Cleared before the hooks run, so a trigger that an exit or enter hook sets again stays set
    // for the next transition.
    for (const TransitionCondition& c : t->conditions)
      if (c.kind == TransitionCondition::Kind::TriggerSet) m_values[c.parameter].b = false;
    // The old state's index is still in m_state here, as its exit hooks need it.
    leave();
    if (!running()) return;
    enter(t->to);
  } else {
    for (const auto& b : m_behaviours[m_state]) {
      scene().guard(*this, [&] { b->onStateUpdate(*this, object()); });
      if (!running()) return;
    }
  }
  // 4. The clip's tracks at the new time; 5. a one-shot that has ended goes when asked to.
  if (running()) apply();
  finishIfPlayedOut();
}

void AnimationController::finishIfPlayedOut() {
  // Comes after the transition step, so a state that is left on the frame its clip ends does not
  // destroy the object.
  if (stopAction != StopAction::Destroy || !running()) return;
  const AnimationClip* clip = m_built->clipOf(m_state);
  if (clip && !clip->loop() && clock() >= clip->length()) scene().destroy(object());
}

void AnimationController::enter(int state) {
  m_state = state;
  // Time beyond the old clip's end is not carried over. State and clock are set before the hooks,
  // so a hook that asks for the current state sees the new one.
  m_time = 0;
  for (const auto& b : m_behaviours[state]) {
    scene().guard(*this, [&] { b->onStateEnter(*this, object()); });
    if (!running()) return;
  }
  // Includes 0, so events at the very start fire on entry; the next advance starts just past them.
  fireEvents(0, clock(), true);
}

void AnimationController::leave() {
  for (const auto& b : m_behaviours[m_state]) {
    scene().guard(*this, [&] { b->onStateExit(*this, object()); });
    if (!running()) return;
  }
}

void AnimationController::fireEvents(double from, double to, bool includeFrom) {
  const AnimationClip* clip = m_built->clipOf(m_state);
  if (!clip || clip->events().empty()) return;
  std::vector<const ClipEvent*> due;
  clip->eventsBetween(from, to, includeFrom, due);
  for (const ClipEvent* e : due) {
    callEvent(*e);
    if (!running()) return;
  }
}

void AnimationController::callEvent(const ClipEvent& event) {
  bool received = false;
  // Index loop: a called method may add components.
  const std::size_t count = object().components().size();
  // Components added by a call wait for the next event, and the second test covers a list that has
  // shrunk.
  for (std::size_t i = 0; i < count && i < object().components().size(); ++i) {
    Component& c = *object().components()[i];
    if (!c.type() || !c.type()->method(event.method)) continue;
    // Set before the call, so a method that fails still counts as found.
    received = true;
    scene().guard(c, [&] { callMethod(c, event.method, event.arg); });
  }
  if (!received)
    report("event " + event.method, "no component has the method '" + event.method +
                                        "' that a clip event of '" + m_built->name() + "' calls");
}

const ControllerTransition* AnimationController::findTransition(double previousTime) const {
  // Transitions from any state come first, then the current state's, each in file order.
  for (const bool anyState : {true, false})
    for (const ControllerTransition& t : m_built->transitions()) {
      if ((t.from == ControllerAsset::kAnyState) != anyState) continue;
      if (!anyState && t.from != m_state) continue;
      // Without this, an any-state transition whose conditions stay true would restart its own
      // target over and over.
      if (anyState && t.to == m_state && !t.toSelf) continue;
      if (!ready(t, previousTime)) continue;
      // A transition without conditions is taken as soon as it is ready.
      bool all = true;
      for (const TransitionCondition& c : t.conditions)
        all = all && holds(c);
      if (all) return &t;
    }
  return nullptr;
}

bool AnimationController::ready(const ControllerTransition& t, double previousTime) const {
  const AnimationClip* clip = m_built->clipOf(m_state);
  if (!clip) return true; // a state without a clip has played at once
  const double length = clip->length();
  const double now = clock();
  // Exit time counts in plays, not seconds: 0.75 of a 2 s clip is reached at 1.5 s.
  if (t.exitTime && now / length < *t.exitTime) return false;
  if (t.interrupt) return true;
  if (!clip->loop()) return now >= length;
  // True only on the frame that completes a play: from 0.49 s to 0.51 s of a 0.5 s clip the count
  // goes from 0 to 1. With an exit time of 1.5 the transition therefore waits for the end of the
  // second play.
  return std::floor(now / length) > std::floor(previousTime / length);
}

bool AnimationController::holds(const TransitionCondition& c) const {
  const Value& v = m_values[c.parameter];
  const bool isFloat = m_built->parameters()[c.parameter].type == ParameterType::Float;
  using Kind = TransitionCondition::Kind;
  switch (c.kind) {
  case Kind::IsTrue:
  case Kind::TriggerSet:
    return v.b;
  case Kind::IsFalse:
    return !v.b;
  case Kind::Equals:
    return v.i == c.intValue;
  case Kind::Greater:
    // Strict comparison: a value equal to the threshold does not pass.
    return isFloat ? v.f > c.floatValue : v.i > c.intValue;
  case Kind::Less:
    return isFloat ? v.f < c.floatValue : v.i < c.intValue;
  }
  return false;
}

void AnimationController::apply() {
  const AnimationClip* clip = m_built->clipOf(m_state);
  if (!clip) return;
  // A sprite key is reached like an event; interpolated tracks follow the clock as it is.
  const std::string* sprite = clip->spriteAt(clip->localTime(clock()));
  const float t = clip->localTime(m_time);
  const std::optional<Color> color = clip->colorAt(t);
  if (sprite || color)
    for (const auto& c : object().components()) {
      if (auto* target = dynamic_cast<SpriteFrameTarget*>(c.get()); target && sprite)
        target->setSpriteFrame(*sprite);
      if (auto* target = dynamic_cast<ColorTarget*>(c.get()); target && color)
        target->setAnimatedColor(*color);
    }
  // Missing tracks leave scale and position as other code set them.
  if (const auto scale = clip->scaleAt(t)) transform().setLocalScale(*scale);
  if (const auto position = clip->positionAt(t)) transform().setLocalPosition(*position);
}

GF_REGISTER_COMPONENT(AnimationController)

} // namespace gf
