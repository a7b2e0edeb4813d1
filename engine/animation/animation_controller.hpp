#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/controller_asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/stop_action.hpp"

namespace gf {

/// Where the base layer's state machine is.
struct AnimationStateInfo {
  std::string name;
  /// Seconds of one play of the state's clip (0 without a clip).
  float length = 0;
  /// Seconds since the state was entered.
  double time = 0;
  /// `time` / `length`: 1 at the end of the first play, 2 at the end of the second.
  double normalizedTime = 0;
  bool loop = false;
  bool isName(std::string_view n) const { return name == n; }
};

/// Plays a controller asset on its object: parameters, states with clips and behaviours,
/// transitions. It advances once per frame after routines (frame step 6) by the scaled frame
/// time, so a time scale of 0 freezes it. In one advance it either enters its entry state (the
/// first frame), or moves the state's clock, fires the clip events passed, and then takes one
/// transition (exit hooks of the old state, enter hooks of the new) or runs the state's update
/// hooks; finally the clip's tracks are applied (sprite frame and colour through
/// `SpriteFrameTarget` and `ColorTarget` components on the object, local scale and position to
/// the transform). Disabling the controller, or deactivating its object, drops the current
/// state without exit hooks and resets the parameters, so it starts anew when enabled.
///
/// Unknown parameter names are logged once per name and otherwise ignored.
class AnimationController : public Component {
public:
  /// `Destroy` removes the object once the current state's clip, which does not loop, has
  /// played to its end and no transition has left it: a one-shot effect removes itself after
  /// showing its last frame.
  StopAction stopAction = StopAction::None;

  static void describe(Schema<AnimationController>& s);

  /// The asset being played (null: the controller does nothing).
  const ControllerHandle& controller() const { return m_controller; }
  /// Plays `asset` from its entry state, with its default parameter values, from the next
  /// advance. Not to be called from this controller's own state behaviours or clip events.
  void setController(ControllerHandle asset);

  /// Sets a trigger; it stays set until a transition that tests it is taken, or it is reset.
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  void setBool(const std::string& name, bool value);
  void setInteger(const std::string& name, int value);
  void setFloat(const std::string& name, float value);
  bool getBool(const std::string& name) const;
  int getInteger(const std::string& name) const;
  float getFloat(const std::string& name) const;
  bool isTriggerSet(const std::string& name) const;

  /// The base layer's current state (before the first advance: the entry state at time 0).
  /// There is only the base layer, number 0.
  AnimationStateInfo currentStateInfo() const;
  /// Name and length (seconds of one play of its clip) of the current state.
  std::string currentStateName() const { return currentStateInfo().name; }
  float currentStateLength() const { return currentStateInfo().length; }

  /// The first behaviour of type `T` on any state of this controller, or nullptr.
  template <class T> T* getBehaviour() {
    build();
    for (auto& state : m_behaviours)
      for (auto& b : state)
        if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  /// Advances by `dt` scaled seconds; the animation module calls it in frame step 6.
  void advance(float dt);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

private:
  struct Value {
    bool b = false;
    int i = 0;
    float f = 0;
  };

  /// Makes the parameter values and the behaviours for the current asset, once per asset.
  void build();
  void reset();
  /// The slot of parameter `name` of `type`, or nullptr (logged once).
  Value* slot(const std::string& name, ParameterType type);
  const Value* slot(const std::string& name, ParameterType type) const;
  void report(const std::string& key, const std::string& message) const;
  /// True while the object can still be animated (not destroyed, not disabled).
  bool running() const;
  /// The state's time for comparisons with clip and exit times.
  double clock() const;
  /// Destroys the object, when asked to, once the current state's clip does not loop and has
  /// played to its end.
  void finishIfPlayedOut();

  void enter(int state);
  void leave();
  void fireEvents(double from, double to, bool includeFrom);
  void callEvent(const ClipEvent& event);
  const ControllerTransition* findTransition(double previousTime) const;
  bool ready(const ControllerTransition& t, double previousTime) const;
  bool holds(const TransitionCondition& c) const;
  void apply();

  ControllerHandle m_controller;
  ControllerHandle m_built;
  std::vector<Value> m_values;
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> m_behaviours;
  int m_state = -1;
  double m_time = 0;
  bool m_advancing = false;
  mutable std::set<std::string, std::less<>> m_reported;
};

} // namespace gf
