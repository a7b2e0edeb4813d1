/*
 * Turns a controller's JSON into an asset whose cross-references are indexes, refusing bad input
 * while reading so that playback can follow those indexes directly. A nested reader walks the JSON
 * through cursors that know their place in the file, filling the asset's lists in dependency
 * order: parameters and clips, then states, then transitions and the entry state. Names are looked
 * up among the entries stored so far, so this order matters. Behaviour fields are tried on a
 * throwaway instance during reading and kept as JSON; `createBehaviours` later applies the same
 * JSON to fresh instances through the same kind of context.
 */
#include "engine/animation/controller_asset.hpp"

#include "engine/core/load_error.hpp"
#include "engine/core/project.hpp"
#include "engine/io/json_cursor.hpp"
#include "engine/io/json_file.hpp"

namespace gf {
namespace {

// Reserved: `readStates` refuses a state of this name, since `readTransitions` tests for it before
// looking up states. It has this meaning only in "from"; in "to" it fails as an unknown state.
constexpr const char* kAnyStateName = "any";

/// Field readers of an asset: layer names come from the project; an asset lives outside any
/// scene, so it cannot refer to objects or templates.
class AssetContext final : public LoadContext {
public:
  explicit AssetContext(const Project* project) : m_project(project) {}
  void resolveObject(const json&, std::function<void(SceneObject&)>) override {
    throw FieldError("a controller asset cannot refer to scene objects");
  }
  // Without a project, every layer name gives -1.
  int layerIndex(const std::string& name) const override {
    return m_project ? m_project->layerIndex(name) : -1;
  }
  TemplateRef storedTemplate(const std::string&) override {
    throw FieldError("a controller asset cannot name object templates");
  }

private:
  const Project* m_project;
};

// `fail` has to leave by throwing, because nothing is returned after the last test.
ParameterType parameterType(const JsonCursor& at) {
  const std::string t = at.string();
  if (t == "bool") return ParameterType::Bool;
  if (t == "int") return ParameterType::Int;
  if (t == "float") return ParameterType::Float;
  if (t == "trigger") return ParameterType::Trigger;
  at.fail("expected \"bool\", \"int\", \"float\" or \"trigger\"");
}

/// Sets the behaviour's fields from `fields`; throws `FieldError` naming the field.
void applyFields(StateBehaviour& b, const BehaviourType& type, const json& fields,
                 LoadContext& ctx) {
  for (const auto& [name, value] : fields.items()) {
    const BehaviourField* f = type.field(name);
    if (!f) throw FieldError("unknown field '" + name + "' of " + type.name);
    try {
      f->read(b, value, ctx);
    } catch (const FieldError& e) {
      // Rethrown as the same type with the field's kind and name appended, so `check` can catch it
      // and add the place in the file.
      throw FieldError(std::string(e.what()) + " for " + f->kind + " field '" + name + "'");
    }
  }
}

} // namespace

// Nested in the asset so that it can fill the private lists. Entries are only appended, so an
// index handed out during reading stays right.
class ControllerAsset::Reader {
public:
  Reader(ControllerAsset& asset, const Project* project) : m_asset(asset), m_context(project) {}

  void read(const JsonCursor& root) {
    root.expectKeys({"parameters", "clips", "states", "transitions", "entry"});
    if (root.has("parameters")) readParameters(root["parameters"]);
    if (root.has("clips")) readClips(root["clips"]);
    readStates(root["states"]);
    if (root.has("transitions")) readTransitions(root["transitions"]);
    // Without "entry" the index stays 0, the first state listed; `readStates` has already refused
    // an empty list, so that state exists.
    if (root.has("entry")) m_asset.m_entry = state(root["entry"]);
  }

private:
  void readParameters(const JsonCursor& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const JsonCursor at = list[i];
      at.expectKeys({"name", "type", "default"});
      ControllerParameter p;
      p.name = at["name"].string();
      p.type = parameterType(at["type"]);
      // Tested before the parameter is appended, so it is compared only with earlier ones and the
      // error points at the second use of the name.
      if (m_asset.parameterIndex(p.name) >= 0)
        at["name"].fail("duplicate parameter '" + p.name + "'");
      if (at.has("default")) {
        const JsonCursor d = at["default"];
        // The declared type decides how the default is read and which one of the value fields is
        // set; the others keep their zero values.
        switch (p.type) {
        case ParameterType::Bool:
          p.boolValue = d.boolean();
          break;
        case ParameterType::Int:
          p.intValue = d.integer();
          break;
        case ParameterType::Float:
          p.floatValue = d.number();
          break;
        case ParameterType::Trigger:
          d.fail("a trigger has no default: it starts unset");
        }
      }
      m_asset.m_parameters.push_back(std::move(p));
    }
  }

  void readClips(const JsonCursor& clips) {
    clips.expectObject();
    for (const auto& [name, value] : clips.value().items())
      m_asset.m_clips.push_back(AnimationClip::read(clips[name], name, m_context));
  }

  void readStates(const JsonCursor& list) {
    if (list.size() == 0) list.fail("a controller needs at least one state");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const JsonCursor at = list[i];
      at.expectKeys({"name", "clip", "behaviours"});
      ControllerState s;
      s.name = at["name"].string();
      if (s.name == kAnyStateName) at["name"].fail("\"any\" names every state in transitions");
      if (m_asset.stateIndex(s.name) >= 0) at["name"].fail("duplicate state '" + s.name + "'");
      if (at.has("clip")) s.clip = clip(at["clip"]);
      if (at.has("behaviours")) s.behaviours = behaviours(at["behaviours"]);
      m_asset.m_states.push_back(std::move(s));
    }
  }

  // Gives the position in the clip list, which `clipOf` later uses as an index. A state without
  // "clip" never gets here and keeps -1.
  int clip(const JsonCursor& at) {
    const std::string name = at.string();
    for (std::size_t i = 0; i < m_asset.m_clips.size(); ++i)
      if (m_asset.m_clips[i].name() == name) return static_cast<int>(i);
    at.fail("unknown clip '" + name + "' (clips are listed under \"clips\")");
  }

  std::vector<BehaviourEntry> behaviours(const JsonCursor& list) {
    std::vector<BehaviourEntry> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const JsonCursor at = list[i];
      at.expectKeys({"type", "fields"});
      const std::string name = at["type"].string();
      BehaviourEntry entry;
      // The lookup happens while the asset is read, so a behaviour type must be registered before
      // then.
      entry.type = BehaviourRegistry::find(name);
      if (!entry.type) at["type"].fail("unknown state behaviour '" + name + "'");
      if (at.has("fields")) {
        const JsonCursor fields = at["fields"];
        fields.expectObject();
        // The entry keeps its own copy of the JSON, because `createBehaviours` reads it again for
        // each new set of instances.
        entry.fields = fields.value();
        check(entry, fields);
      }
      out.push_back(std::move(entry));
    }
    return out;
  }

  /// Makes the behaviour once, so that a bad field is refused with the file and its place.
  void check(const BehaviourEntry& entry, const JsonCursor& fields) {
    const std::unique_ptr<StateBehaviour> probe = entry.type->create();
    for (const auto& [name, value] : fields.value().items()) {
      const JsonCursor at = fields[name];
      try {
        // Each field is applied as an object of its own, so a failure is reported at that field's
        // place. With {"a": 1, "b": "x"}, where only "b" is bad, "a" passes and the error points
        // at "b".
        applyFields(*probe, *entry.type, json{{name, value}}, m_context);
      } catch (const FieldError& e) {
        at.fail(e.what());
      }
    }
  }

  void readTransitions(const JsonCursor& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const JsonCursor at = list[i];
      at.expectKeys({"from", "to", "conditions", "exitTime", "interrupt", "toSelf"});
      ControllerTransition t;
      const JsonCursor from = at["from"];
      t.from = from.string() == kAnyStateName ? kAnyState : state(from);
      t.to = state(at["to"]);
      if (at.has("conditions")) {
        const JsonCursor conditions = at["conditions"];
        for (std::size_t c = 0; c < conditions.size(); ++c)
          t.conditions.push_back(condition(conditions[c]));
      }
      // Left empty when absent, which differs from 0: an exit time of 0 is present, so it
      // satisfies the test below even without conditions.
      if (at.has("exitTime")) t.exitTime = at["exitTime"].number(0, 1e6f);
      t.interrupt = at.boolean("interrupt", true);
      t.toSelf = at.boolean("toSelf", false);
      // Only a true value is refused here; "toSelf": false is accepted on a transition from a
      // named state.
      if (t.toSelf && t.from != kAnyState)
        at["toSelf"].fail("\"toSelf\" is for transitions from any state");
      if (t.conditions.empty() && !t.exitTime)
        at.fail("a transition needs a condition or an exit time");
      m_asset.m_transitions.push_back(std::move(t));
    }
  }

  TransitionCondition condition(const JsonCursor& at) {
    at.expectKeys({"parameter", "is", "equals", "greater", "less"});
    const std::string name = at["parameter"].string();
    TransitionCondition c;
    c.parameter = m_asset.parameterIndex(name);
    if (c.parameter < 0) at["parameter"].fail("unknown parameter '" + name + "'");
    const ParameterType type = m_asset.m_parameters[c.parameter].type;
    // Each `has` adds 0 or 1, so this counts the operators given. {"parameter": "n", "greater": 3,
    // "less": 9} gives 2 and is refused for every type; a range needs two conditions.
    const int operators = at.has("is") + at.has("equals") + at.has("greater") + at.has("less");
    using Kind = TransitionCondition::Kind;
    switch (type) {
    case ParameterType::Trigger:
      if (operators != 0) at.fail("a trigger condition tests that it is set: give no operator");
      c.kind = Kind::TriggerSet;
      break;
    case ParameterType::Bool:
      if (operators != 1 || !at.has("is")) at.fail("a bool condition needs \"is\": true or false");
      c.kind = at["is"].boolean() ? Kind::IsTrue : Kind::IsFalse;
      break;
    case ParameterType::Int:
      // Exactly one operator that is not "is" leaves one of the three, so the chains below cannot
      // hide a second one. {"parameter": "n", "greater": 3} becomes `Greater` with `intValue` 3.
      if (operators != 1 || at.has("is"))
        at.fail("an int condition needs one of \"equals\", \"greater\" or \"less\"");
      c.kind = at.has("equals") ? Kind::Equals : at.has("greater") ? Kind::Greater : Kind::Less;
      c.intValue = at[at.has("equals")    ? "equals"
                      : at.has("greater") ? "greater"
                                          : "less"]
                       .integer();
      break;
    case ParameterType::Float:
      // "equals" is refused for floats, even as the only operator.
      if (operators != 1 || !(at.has("greater") || at.has("less")))
        at.fail("a float condition needs one of \"greater\" or \"less\"");
      c.kind = at.has("greater") ? Kind::Greater : Kind::Less;
      c.floatValue = at[at.has("greater") ? "greater" : "less"].number();
      break;
    }
    return c;
  }

  int state(const JsonCursor& at) {
    const std::string name = at.string();
    const int index = m_asset.stateIndex(name);
    // A failed lookup gives -1, the same number as `kAnyState`, so it must stop here; otherwise a
    // misspelt "from" would become a transition from any state.
    if (index < 0) at.fail("unknown state '" + name + "'");
    return index;
  }

  ControllerAsset& m_asset;
  AssetContext m_context;
};

std::shared_ptr<const ControllerAsset>
ControllerAsset::read(const json& j, std::string name, std::string file, const Project* project) {
  auto asset = std::make_shared<ControllerAsset>();
  asset->m_name = std::move(name);
  // Copied rather than moved, because `file` is still needed for the messages of the reading
  // below.
  asset->m_file = file;
  // Kept as a plain pointer and used again by `createBehaviours`, so a project given here must
  // outlive the asset's use.
  asset->m_project = project;
  Reader reader(*asset, project);
  // If reading throws, the partly filled asset is released with `asset` and no caller sees it.
  readingJson(file, [&] { reader.read(JsonCursor(j, file)); });
  return asset;
}

std::shared_ptr<const ControllerAsset>
ControllerAsset::load(const std::filesystem::path& path, std::string name, const Project* project) {
  return read(readJsonFile(path), std::move(name), path.string(), project);
}

// While the asset is being read this sees only the parameters stored so far, which the duplicate
// test in `readParameters` relies on.
int ControllerAsset::parameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < m_parameters.size(); ++i)
    if (m_parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int ControllerAsset::stateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < m_states.size(); ++i)
    if (m_states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Accepts any number: -1 or an index past the end gives nullptr, as does a state without a clip.
// The pointer refers into the asset's own list, so it is valid only while the asset lives.
const AnimationClip* ControllerAsset::clipOf(int state) const {
  if (state < 0 || state >= static_cast<int>(m_states.size())) return nullptr;
  const int clip = m_states[state].clip;
  return clip < 0 ? nullptr : &m_clips[clip];
}

std::vector<std::unique_ptr<StateBehaviour>> ControllerAsset::createBehaviours(int state) const {
  std::vector<std::unique_ptr<StateBehaviour>> out;
  AssetContext context(m_project);
  // Unlike `clipOf`, an index out of range throws `std::out_of_range` here. The instances come out
  // in the order the state lists them, and the caller owns them.
  for (const BehaviourEntry& entry : m_states.at(state).behaviours) {
    out.push_back(entry.type->create());
    // The fields were read once when the asset was, so they read again.
    applyFields(*out.back(), *entry.type, entry.fields, context);
  }
  return out;
}

} // namespace gf
