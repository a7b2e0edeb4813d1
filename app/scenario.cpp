/*
 * Turns a JSON scenario into a checked, frame-ordered list of steps and carries them out on a
 * running engine. Scenario::parse validates the run settings and hands each step to parseStep, so
 * a malformed step fails before a frame runs, while object and field names are looked up only when
 * their step is applied. ScenarioPlayer::apply walks the sorted steps with a cursor, pushing
 * inputs or going through setPath, callPath and probe, which share resolve to turn a path into an
 * object or component. Scenario::toJson writes the key names parseStep reads, so a recording can
 * be played again.
 */
#include "app/scenario.hpp"

#include <algorithm>
#include <stdexcept>

#include "app/cli.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/io/json_file.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/render/screen.hpp"

namespace gf {
namespace {

using json = nlohmann::json;

// A missing key and a bad value both become a LoadError placed at the step plus the key, such as
// "/steps/3/x". The key is tested first because operator[] on a const json must not be given an
// absent one.
float number(const json& step, const char* key, const std::string& file, const std::string& at) {
  if (!step.contains(key)) throw LoadError(file, at + "/" + key, "expected a number");
  try {
    return finiteFloat(step[key]);
  } catch (const FieldError& e) {
    throw LoadError(file, at + "/" + key, e.what());
  }
}

// The first recognised key decides the kind of step, tested in the order key, touch, mouse,
// gamepad, set, call, probe. A step holding both "key" and "set" is therefore read as a key event.
ScenarioStep parseStep(const json& s, const std::string& file, const std::string& at) {
  if (!s.is_object()) throw LoadError(file, at, "expected a step object");
  ScenarioStep step;
  step.place = at;
  // The order matters: presence, then type, then range, so get<long>() is reached only for an
  // integer.
  if (!s.contains("frame") || !s["frame"].is_number_integer() || s["frame"].get<long>() < 0 ||
      s["frame"].get<long>() > kMaxFrames)
    throw LoadError(file, at + "/frame",
                    "expected a frame number from 0 to " + std::to_string(kMaxFrames));
  step.frame = s["frame"].get<long>();
  // The key must be present; callers test contains() first or have already branched on it.
  auto str = [&](const char* key) {
    if (!s[key].is_string()) throw LoadError(file, at + "/" + key, "expected a string");
    return s[key].get<std::string>();
  };
  // step.kind stays Input by default, so the device branches fill in only the event. The set, call
  // and probe branches change the kind and leave the event untouched.
  InputEvent& e = step.input;
  if (s.contains("key")) {
    e.kind = InputEvent::Kind::Key;
    e.key = str("key");
    if (!s.contains("down") || !s["down"].is_boolean())
      throw LoadError(file, at + "/down", "expected true or false");
    e.down = s["down"].get<bool>();
  } else if (s.contains("touch")) {
    e.kind = InputEvent::Kind::Touch;
    if (!s["touch"].is_number_integer())
      throw LoadError(file, at + "/touch", "expected a finger number");
    // A touch has no field of its own for the finger: its number travels in button, and toJson
    // reads it back from there.
    e.button = s["touch"].get<int>();
    const std::string phase = s.contains("phase") ? str("phase") : "";
    // The four phases are packed into three flags: "down" sets down, "move" sets down and moved,
    // "cancel" sets canceled, and "up" sets none of them. toJson unpacks them the same way.
    if (phase == "down" || phase == "move") {
      e.down = true;
      e.moved = phase == "move";
      e.position = {number(s, "x", file, at), number(s, "y", file, at)};
    } else if (phase == "up" || phase == "cancel") {
      e.canceled = phase == "cancel";
      // The position is optional when a finger lifts, but giving x makes y required.
      if (s.contains("x")) e.position = {number(s, "x", file, at), number(s, "y", file, at)};
    } else {
      throw LoadError(file, at + "/phase", "expected \"down\", \"move\", \"up\" or \"cancel\"");
    }
  } else if (s.contains("mouse")) {
    const std::string what = str("mouse");
    if (what == "move") {
      e.kind = InputEvent::Kind::MouseMove;
      e.position = {number(s, "x", file, at), number(s, "y", file, at)};
    } else if (what == "down" || what == "up") {
      e.kind = InputEvent::Kind::MouseButton;
      e.down = what == "down";
      e.button = s.contains("button") ? static_cast<int>(number(s, "button", file, at)) : 0;
      if (e.button < 0 || e.button > 2)
        throw LoadError(file, at + "/button", "expected 0 (left), 1 (right) or 2 (middle)");
      if (s.contains("x")) e.position = {number(s, "x", file, at), number(s, "y", file, at)};
      // Marks that the click came with a position. ScenarioPlayer::apply tests this to move the
      // pointer before the button event.
      e.moved = s.contains("x");
    } else {
      throw LoadError(file, at + "/mouse", "expected \"move\", \"down\" or \"up\"");
    }
  } else if (s.contains("gamepad")) {
    if (!s["gamepad"].is_number_integer())
      throw LoadError(file, at + "/gamepad", "expected a gamepad number");
    e.device = s["gamepad"].get<int>();
    auto flag = [&](const char* key) {
      if (!s[key].is_boolean()) throw LoadError(file, at + "/" + key, "expected true or false");
      return s[key].get<bool>();
    };
    // The key field changes meaning with the event: the gamepad's name here, the axis or button
    // name in the branches below.
    if (s.contains("connected")) {
      e.kind = InputEvent::Kind::GamepadDevice;
      e.down = flag("connected");
      if (s.contains("name")) e.key = str("name");
      if (s.contains("rumble")) e.rumble = flag("rumble");
    } else if (s.contains("axis")) {
      e.kind = InputEvent::Kind::GamepadAxis;
      e.key = str("axis");
      e.value = number(s, "value", file, at);
    } else if (s.contains("button")) {
      e.kind = InputEvent::Kind::GamepadButton;
      e.key = str("button");
      if (!s.contains("down")) throw LoadError(file, at + "/down", "expected true or false");
      e.down = flag("down");
    } else {
      throw LoadError(file, at, "a gamepad step needs \"connected\", \"axis\" or \"button\"");
    }
  } else if (s.contains("set")) {
    step.kind = ScenarioStep::Kind::Set;
    step.path = str("set");
    if (!s.contains("value")) throw LoadError(file, at + "/value", "a set step needs a value");
    // Kept as raw JSON because the type it must have depends on the target, which is known only
    // once setPath has resolved the path.
    step.value = s["value"];
  } else if (s.contains("call")) {
    step.kind = ScenarioStep::Kind::Call;
    step.path = str("call");
    // A missing argument becomes null, which toArg turns into a default MethodArg and toJson
    // leaves out again.
    step.value = s.contains("arg") ? s["arg"] : json();
  } else if (s.contains("probe")) {
    step.kind = ScenarioStep::Kind::Probe;
    const json& list = s["probe"];
    if (!list.is_array() || list.empty())
      throw LoadError(file, at + "/probe", "expected a non-empty array of paths");
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!list[i].is_string())
        throw LoadError(file, at + "/probe/" + std::to_string(i), "expected a path");
      step.probes.push_back(list[i].get<std::string>());
    }
  } else {
    throw LoadError(file, at, "expected a key, touch, mouse, set, call or probe step");
  }
  return step;
}

/// The member of every component that is its own enabled flag, not a registered field.
constexpr const char* kEnabled = "enabled";

// What a path leads to. After resolve returns, object is set; a null component means that member
// is a property of the object itself. The pointers are borrowed from the engine and looked up
// afresh for each path.
struct Target {
  SceneObject* object = nullptr;
  Component* component = nullptr;
  std::string member;
};

/// Splits "Obj/Path.property" or "Obj/Path/component.member".
Target resolve(Engine& engine, const std::string& path) {
  // The last dot splits off the member, so object names may contain dots: "Mr.Fox/mover.speed"
  // gives "Mr.Fox/mover" and "speed". A path ending in a dot is refused because its member would
  // be empty.
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot + 1 >= path.size())
    throw std::invalid_argument(
        "'" + path + "' is not a path of the form object.property or object/component.field");
  Target t;
  t.member = path.substr(dot + 1);
  const std::string head = path.substr(0, dot);
  // The whole head is tried as an object first. For "Door/hinge.position", a child object
  // "Door/hinge" wins; only without one is hinge taken as a component of "Door".
  if ((t.object = engine.findPath(head))) return t;
  const std::size_t slash = head.rfind('/');
  if (slash == std::string::npos) throw std::invalid_argument("no object '" + head + "'");
  const std::string objectPath = head.substr(0, slash);
  const std::string component = head.substr(slash + 1);
  t.object = engine.findPath(objectPath);
  if (!t.object) throw std::invalid_argument("no object '" + objectPath + "'");
  t.component = t.object->getComponent(component);
  if (!t.component)
    throw std::invalid_argument("object '" + objectPath + "' has no component '" + component + "'");
  return t;
}

json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }

json objectProperty(SceneObject& o, const std::string& name) {
  const Transform& t = o.transform();
  if (name == "position") return vec(t.position());
  if (name == "localPosition") return vec(t.localPosition());
  if (name == "rotation") return vec(t.eulerAngles());
  if (name == "scale") return vec(t.localScale());
  if (name == "active") return o.activeSelf();
  if (name == "activeInHierarchy") return o.activeInHierarchy();
  if (name == "name") return o.name();
  if (name == "tag") return o.tag();
  if (name == "layer") return o.layer();
  if (name == "childCount") return o.transform().childCount();
  throw std::invalid_argument("objects have no property '" + name + "'");
}

// Two numbers set z to 0 rather than keeping the current depth: [3, 4] becomes (3, 4, 0).
Vec3 toVec3(const json& v) {
  if (!v.is_array() || v.size() < 2 || v.size() > 3)
    throw std::invalid_argument("expected [x, y] or [x, y, z]");
  try {
    return {finiteFloat(v[0]), finiteFloat(v[1]), v.size() > 2 ? finiteFloat(v[2]) : 0.0f};
  } catch (const FieldError& e) {
    throw std::invalid_argument(e.what());
  }
}

// Accepts fewer names than objectProperty reads: rotation, name, tag and the rest end in the
// throw, as does an active value that is not a boolean.
void setObjectProperty(SceneObject& o, const std::string& name, const json& v) {
  Transform& t = o.transform();
  if (name == "position") return t.setPosition(toVec3(v));
  if (name == "localPosition") return t.setLocalPosition(toVec3(v));
  if (name == "scale") return t.setLocalScale(toVec3(v));
  if (name == "active" && v.is_boolean()) return o.setActive(v.get<bool>());
  throw std::invalid_argument("cannot set property '" + name + "' to " + v.dump());
}

// A prefix test: rfind starting at position 0 can match only at the very start of the path.
bool special(const std::string& path, const char* root) { return path.rfind(root, 0) == 0; }

// An unset key reads as null instead of throwing, so a probe can show that nothing has been stored
// yet.
json probePrefs(Engine& engine, const std::string& key) {
  const auto& values = engine.prefs().values();
  auto it = values.find(key);
  if (it == values.end()) return nullptr;
  return std::visit([](const auto& v) { return json(v); }, it->second);
}

// Integers are tested before numbers because is_number() is true for both; 2 is passed as an int
// and 2.5 as a float. Arrays and objects are refused.
MethodArg toArg(const json& j) {
  if (j.is_null()) return {};
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return finiteFloat(j);
  if (j.is_string()) return j.get<std::string>();
  throw std::invalid_argument("a call argument is a bool, a number or a string");
}

} // namespace

Scenario Scenario::load(const std::string& file) {
  const json j = readJsonFile(file);
  return readingJson(file, [&] { return parse(j, file); });
}

Scenario Scenario::parse(const json& j, const std::string& file) {
  Scenario sc;
  sc.file = file;
  if (!j.is_object()) throw LoadError(file, "/", "expected a scenario object");
  static const char* const kKeys[] = {"scene", "dt", "fixedDt", "seed", "prefs", "steps"};
  // Unknown keys are refused so that a misspelt setting such as "fixeddt" stops the load instead
  // of being silently ignored.
  for (const auto& [key, value] : j.items())
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
      throw LoadError(file, "/" + key, "unknown key '" + key + "'");
  if (j.contains("scene")) {
    if (!j["scene"].is_string()) throw LoadError(file, "/scene", "expected a scene name or file");
    sc.scene = j["scene"].get<std::string>();
  }
  // dt, fixedDt and seed stay empty when absent, which lets run() tell "not given" from a value.
  // The command line takes precedence over what is set here.
  if (j.contains("dt")) {
    const json& v = j["dt"];
    if (!v.is_number() || v.get<double>() <= 0 || v.get<double>() > 1)
      throw LoadError(file, "/dt", "expected seconds in (0, 1]");
    sc.dt = v.get<float>();
  }
  if (j.contains("fixedDt")) {
    const json& v = j["fixedDt"];
    if (!v.is_number() || v.get<double>() < Time::kMinFixedDeltaTime ||
        v.get<double>() > Time::kMaxFixedDeltaTime)
      throw LoadError(file, "/fixedDt", "expected seconds from 0.0001 to 0.1");
    sc.fixedDt = v.get<float>();
  }
  if (j.contains("seed")) {
    // The JSON parser stores non-negative integers as unsigned, so 5 passes while -5 and 5.0 are
    // refused.
    if (!j["seed"].is_number_unsigned())
      throw LoadError(file, "/seed", "expected a non-negative integer");
    sc.seed = j["seed"].get<std::uint64_t>();
  }
  if (j.contains("prefs")) {
    if (!j["prefs"].is_object()) throw LoadError(file, "/prefs", "expected an object of keys");
    for (const auto& [key, v] : j["prefs"].items()) {
      // The spelling picks the stored type: 3 is kept as an integer and 3.0 as a float, and run()
      // calls setInt or setFloat to match.
      if (v.is_number_integer()) {
        // Read at full width before narrowing, so 3000000000 is reported as out of range rather
        // than wrapped.
        const long long n = v.get<long long>();
        if (n < INT32_MIN || n > INT32_MAX)
          throw LoadError(file, "/prefs/" + key, "integer out of range");
        sc.prefs[key] = static_cast<std::int32_t>(n);
      } else if (v.is_number()) {
        sc.prefs[key] = v.get<float>();
      } else if (v.is_string()) {
        sc.prefs[key] = v.get<std::string>();
      } else {
        throw LoadError(file, "/prefs/" + key, "expected a number or a string");
      }
    }
  }
  if (j.contains("steps")) {
    if (!j["steps"].is_array()) throw LoadError(file, "/steps", "expected an array of steps");
    for (std::size_t i = 0; i < j["steps"].size(); ++i)
      sc.steps.push_back(parseStep(j["steps"][i], file, "/steps/" + std::to_string(i)));
  }
  // Both apply() and lastFrame() rely on this order. The sort is stable so that steps sharing a
  // frame keep their file order: frames 5, 2, 5 play as 2, then the two 5s as written.
  std::stable_sort(sc.steps.begin(), sc.steps.end(),
                   [](const ScenarioStep& a, const ScenarioStep& b) { return a.frame < b.frame; });
  return sc;
}

// Takes the last element, so steps must be sorted. With no frame count given, runHeadless plays
// lastFrame() + 2 frames: a last step at 10 runs frames 0 to 11, and a scenario without steps runs
// one.
long Scenario::lastFrame() const { return steps.empty() ? -1 : steps.back().frame; }

// Settings that were not given are left out rather than written as defaults, so they are still
// "not given" when the file is loaded again.
json Scenario::toJson() const {
  json j = json::object();
  if (!scene.empty()) j["scene"] = scene;
  if (dt) j["dt"] = *dt;
  if (fixedDt) j["fixedDt"] = *fixedDt;
  if (seed) j["seed"] = *seed;
  if (!prefs.empty()) {
    json p = json::object();
    for (const auto& entry : prefs) // a named key: lambdas cannot capture bindings before clang 16
      std::visit([&](const auto& x) { p[entry.first] = x; }, entry.second);
    j["prefs"] = p;
  }
  json steps = json::array();
  for (const ScenarioStep& s : this->steps) {
    json o = {{"frame", s.frame}};
    const InputEvent& e = s.input;
    switch (s.kind) {
    case ScenarioStep::Kind::Set:
      o["set"] = s.path;
      o["value"] = s.value;
      break;
    case ScenarioStep::Kind::Call:
      o["call"] = s.path;
      if (!s.value.is_null()) o["arg"] = s.value;
      break;
    case ScenarioStep::Kind::Probe:
      o["probe"] = s.probes;
      break;
    case ScenarioStep::Kind::Input:
      switch (e.kind) {
      case InputEvent::Kind::Key:
        o["key"] = e.key;
        o["down"] = e.down;
        break;
      case InputEvent::Kind::MouseMove:
        o["mouse"] = "move";
        o["x"] = e.position.x;
        o["y"] = e.position.y;
        break;
      case InputEvent::Kind::MouseButton:
        o["mouse"] = e.down ? "down" : "up";
        o["button"] = e.button;
        break;
      case InputEvent::Kind::Touch:
        o["touch"] = e.button;
        // Reverses parseStep's flags: down splits on moved, and a lifted finger splits on
        // canceled.
        o["phase"] = e.down ? (e.moved ? "move" : "down") : (e.canceled ? "cancel" : "up");
        o["x"] = e.position.x;
        o["y"] = e.position.y;
        break;
      case InputEvent::Kind::GamepadDevice:
        o["gamepad"] = e.device;
        o["connected"] = e.down;
        if (e.down) o["name"] = e.key;
        if (e.rumble) o["rumble"] = true;
        break;
      case InputEvent::Kind::GamepadAxis:
        o["gamepad"] = e.device;
        o["axis"] = e.key;
        o["value"] = e.value;
        break;
      case InputEvent::Kind::GamepadButton:
        o["gamepad"] = e.device;
        o["button"] = e.key;
        o["down"] = e.down;
        break;
      }
      break;
    }
    steps.push_back(o);
  }
  j["steps"] = steps;
  return j;
}

// The built-in roots are tested before resolve, so "time.scale" means the clock even if an object
// is called "time". An unknown name under "time." or "scene." throws instead of falling back to an
// object.
json probe(Engine& engine, const std::string& path) {
  if (special(path, "prefs.")) return probePrefs(engine, path.substr(6));
  if (special(path, "time.")) {
    const Time& t = engine.time();
    const std::string m = path.substr(5);
    if (m == "scale") return t.timeScale();
    if (m == "time") return t.time();
    if (m == "frame") return t.frameCount();
    if (m == "deltaTime") return t.deltaTime();
    if (m == "unscaledDeltaTime") return t.unscaledDeltaTime();
    if (m == "fixedDeltaTime") return t.fixedDeltaTime();
    throw std::invalid_argument("time has no '" + m + "'");
  }
  if (path == "screen.size") {
    const Vec2 size = screenSize(engine);
    return json::array({size.x, size.y});
  }
  if (special(path, "scene.")) {
    const std::string m = path.substr(6);
    if (m == "name") return engine.activeScene().name();
    if (m == "buildIndex") return engine.activeScene().buildIndex();
    if (m == "objectCount") return engine.activeScene().objectCount();
    throw std::invalid_argument("scene has no '" + m + "'");
  }
  const Target t = resolve(engine, path);
  if (!t.component) return objectProperty(*t.object, t.member);
  if (t.member == kEnabled) return t.component->enabled();
  DumpContext ctx;
  return readField(*t.component, t.member, ctx);
}

void setPath(Engine& engine, const std::string& path, const json& value) {
  if (special(path, "prefs.")) {
    const std::string key = path.substr(6);
    if (value.is_number_integer())
      engine.prefs().setInt(key, value.get<std::int32_t>());
    else if (value.is_number())
      engine.prefs().setFloat(key, value.get<float>());
    else if (value.is_string())
      engine.prefs().setString(key, value.get<std::string>());
    else
      throw std::invalid_argument("prefs hold numbers and strings");
    return;
  }
  // The scale is the only clock value that can be set; other "time." paths go on to resolve and
  // are looked up as objects.
  if (path == "time.scale") {
    if (!value.is_number()) throw std::invalid_argument("time.scale is a number");
    return engine.time().setTimeScale(value.get<float>());
  }
  const Target t = resolve(engine, path);
  if (!t.component) return setObjectProperty(*t.object, t.member, value);
  if (t.member == kEnabled) {
    if (!value.is_boolean()) throw std::invalid_argument(path + " is true or false");
    return t.component->setEnabled(value.get<bool>());
  }
  ObjectBuilder context(t.object->scene(), "set " + path);
  try {
    // Errors from writing the field or finishing the builder become std::invalid_argument, the
    // type callers are promised. The scenario file and step are added later, by apply().
    writeField(*t.component, t.member, value, context);
    context.finish();
  } catch (const FieldError& e) {
    throw std::invalid_argument(e.what());
  } catch (const LoadError& e) {
    throw std::invalid_argument(e.message());
  }
}

void callPath(Engine& engine, const std::string& path, const json& arg) {
  const Target t = resolve(engine, path);
  // Only components have callable methods, so a path that resolves to an object alone is refused.
  if (!t.component) throw std::invalid_argument("'" + path + "' names no component method");
  callMethod(*t.component, t.member, toArg(arg));
}

// m_next persists between calls, so each step is applied once and frames must be passed in rising
// order. The <= also picks up steps of frames that were passed over. On failure the cursor stays
// on the failing step, and the steps before it remain applied.
bool ScenarioPlayer::apply(Engine& engine, long frame) {
  const auto& steps = m_scenario.steps;
  for (; m_next < steps.size() && steps[m_next].frame <= frame; ++m_next) {
    const ScenarioStep& s = steps[m_next];
    try {
      switch (s.kind) {
      case ScenarioStep::Kind::Input:
        // A click with a position is played as two events, the move first, so that the pointer is
        // already in place when the button event arrives.
        if (s.input.kind == InputEvent::Kind::MouseButton && s.input.moved) {
          InputEvent move;
          move.kind = InputEvent::Kind::MouseMove;
          move.position = s.input.position;
          engine.input().push(move);
        }
        engine.input().push(s.input);
        break;
      case ScenarioStep::Kind::Set:
        setPath(engine, s.path, s.value);
        break;
      case ScenarioStep::Kind::Call:
        callPath(engine, s.path, s.value);
        break;
      case ScenarioStep::Kind::Probe: {
        // The values are collected before anything is written, so a path that throws leaves no
        // partial line. The flush makes each line available to a reader while the run goes on.
        json values = json::object();
        for (const std::string& p : s.probes)
          values[p] = probe(engine, p);
        m_out << json{{"frame", frame}, {"values", values}}.dump() << '\n' << std::flush;
        break;
      }
      }
    } catch (const std::exception& e) {
      // Any standard exception from a step ends here, so a bad path or a JSON type mismatch fails
      // the run with the step's place, such as "/steps/3", instead of escaping the frame loop.
      Log::error(m_scenario.file + ": " + s.place + ": " + e.what());
      return false;
    }
  }
  return true;
}

} // namespace gf
