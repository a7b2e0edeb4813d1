/*
 * Gives the animation tests an engine with the animation module installed, an object to animate,
 * and one log that shows what happened in which order. The state behaviour and the event component
 * defined here append to that log, and tests compare it with the expected sequence.
 */
#include "animation_fixture.hpp"

#include "engine/animation/state_behaviour.hpp"
#include "engine/core/load_error.hpp"

namespace gf {
namespace test {

// The one log of the whole process, created on first use. Behaviours and components reach it
// without knowing the fixture, so the fixture constructor has to clear it or entries from an
// earlier test would remain.
std::vector<std::string>& animationLog() {
  static std::vector<std::string> log;
  return log;
}

AnimationTest::AnimationTest() {
  installAnimationModule(engine);
  animationLog().clear();
}

// A LoadError becomes a non-fatal test failure and a null handle, so the calling test continues. A
// JSON syntax error is not a LoadError and passes through as an exception.
ControllerHandle AnimationTest::asset(const std::string& text) {
  try {
    return ControllerAsset::read(nlohmann::json::parse(text), "test", "test.json");
  } catch (const LoadError& e) {
    ADD_FAILURE() << e.what();
    return nullptr;
  }
}

void AnimationTest::frames(int n, float dt) {
  for (int i = 0; i < n; ++i)
    engine.runFrame(dt);
}

} // namespace test

/// Records its hooks as "<tag>.enter", "<tag>.update" and "<tag>.exit".
class RecordingBehaviour : public StateBehaviour {
public:
  std::string tag = "?";

  // Lets a controller's JSON set the tag under "fields", so several behaviours can be told apart
  // in the log.
  static void describe(BehaviourSchema<RecordingBehaviour>& s) {
    s.field("tag", &RecordingBehaviour::tag);
  }
  void onStateEnter(AnimationController&, SceneObject&) override { log(".enter"); }
  void onStateUpdate(AnimationController&, SceneObject&) override { log(".update"); }
  void onStateExit(AnimationController&, SceneObject&) override { log(".exit"); }

private:
  void log(const char* hook) { test::animationLog().push_back(tag + hook); }
};
GF_REGISTER_STATE_BEHAVIOUR(RecordingBehaviour)

/// Methods for clip events.
class EventTarget : public Component {
public:
  static void describe(Schema<EventTarget>& s) {
    // Clip events find these methods by the registered string, and the parameter type decides
    // which event argument fits.
    s.method("Hit", &EventTarget::Hit);
    s.method("Count", &EventTarget::Count);
    s.method("Say", &EventTarget::Say);
    s.method("Flag", &EventTarget::Flag);
    s.method("Vanish", &EventTarget::Vanish);
  }
  void Hit() { test::animationLog().push_back("Hit"); }
  void Count(int n) { test::animationLog().push_back("Count " + std::to_string(n)); }
  void Say(std::string s) { test::animationLog().push_back("Say " + s); }
  void Flag(bool b) { test::animationLog().push_back(b ? "Flag true" : "Flag false"); }
  // Logs before destroying its own object, so the log shows the event ran even though nothing on
  // the object may follow.
  void Vanish() {
    test::animationLog().push_back("Vanish");
    scene().destroy(object());
  }
};
GF_REGISTER_COMPONENT(EventTarget)

namespace test {

// Each call adds another object named "Animated" to the active scene and leaves earlier ones in
// place.
AnimationController& AnimationTest::animated(const std::string& text) {
  SceneObject& o = engine.activeScene().createObject("Animated");
  o.addComponent<EventTarget>();
  auto& anim = o.addComponent<AnimationController>();
  anim.setController(asset(text));
  return anim;
}

} // namespace test
} // namespace gf
