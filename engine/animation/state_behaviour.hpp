#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/registry.hpp"

namespace gf {

class AnimationController;
class SceneObject;

/// Hooks attached to one state of an animation controller. Each controller makes its own
/// instances from its asset, one per entry in a state's "behaviours", with the fields set from
/// the asset. Hooks run inside the controller's advance (frame step 6), on the game thread.
/// A behaviour is not a component: it has no object of its own and no other hooks.
class StateBehaviour {
public:
  virtual ~StateBehaviour() = default;
  /// The controller has entered the state.
  virtual void onStateEnter(AnimationController&, SceneObject&) {}
  /// Each frame in the state except the frames that enter and leave it: a frame either takes a
  /// transition or updates the state, so a trigger set here is taken in the next frame.
  virtual void onStateUpdate(AnimationController&, SceneObject&) {}
  /// The controller is leaving the state for another one (or for itself, anew).
  virtual void onStateExit(AnimationController&, SceneObject&) {}

  /// The registered type name.
  const std::string& typeName() const { return m_typeName; }

private:
  friend struct BehaviourType;
  std::string m_typeName;
};

/// One field of a behaviour type, set by name from a controller asset.
struct BehaviourField {
  std::string name;
  std::string kind;
  std::function<void(StateBehaviour&, const nlohmann::json&, LoadContext&)> read;
};

/// A registered behaviour class: its name, a factory and its fields.
struct BehaviourType {
  std::string name;
  std::function<std::unique_ptr<StateBehaviour>()> factory;
  std::vector<BehaviourField> fields;

  const BehaviourField* field(std::string_view fieldName) const;
  /// A new instance with its type name set and its default field values.
  std::unique_ptr<StateBehaviour> create() const;
};

/// Describes one behaviour class: `s.field("minTime", &idle_behaviour::minTime)`. Field types
/// are those of the component registry (`FieldTraits`).
template <class T> class BehaviourSchema {
public:
  explicit BehaviourSchema(BehaviourType& type) : m_type(type) {}

  template <class V, class C> BehaviourSchema& field(const char* name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    m_type.fields.push_back(
        BehaviourField{name, FieldTraits<V>::kind,
                       [member](StateBehaviour& b, const nlohmann::json& j, LoadContext& ctx) {
                         FieldTraits<V>::read(j, static_cast<T&>(b).*member, ctx);
                       }});
    return *this;
  }

private:
  BehaviourType& m_type;
};

/// The behaviour classes known by name.
class BehaviourRegistry {
public:
  static const BehaviourType* find(std::string_view name);
  static void add(std::unique_ptr<BehaviourType> type);
};

/// Registers `T` under `name`: `T` needs a default constructor and
/// `static void describe(BehaviourSchema<T>&)`.
template <class T> bool registerStateBehaviour(const char* name) {
  static_assert(std::is_base_of_v<StateBehaviour, T>);
  auto type = std::make_unique<BehaviourType>();
  type->name = name;
  type->factory = [] { return std::make_unique<T>(); };
  BehaviourSchema<T> schema(*type);
  T::describe(schema);
  BehaviourRegistry::add(std::move(type));
  return true;
}

} // namespace gf

/// Registers a state behaviour class at start-up, under its own name.
#define GF_REGISTER_STATE_BEHAVIOUR(T)                                                             \
  namespace {                                                                                      \
  [[maybe_unused]] const bool gf_registered_behaviour_##T = ::gf::registerStateBehaviour<T>(#T);   \
  }
