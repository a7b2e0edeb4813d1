#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ref.hpp"

namespace gf {

class Component;
class LoadContext;
class DumpContext;
class SceneObject;

/// The optional argument of a method called by name (buttons, clip events, scenarios). A scene
/// object goes to a method taking the object, or taking one of its components.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>>;

/// One registered field: reads it from JSON and writes it back, by name.
struct FieldInfo {
  std::string name;
  std::string kind; // "int", "float", "ref", ... for messages and docs
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<nlohmann::json(const Component&, DumpContext&)> write;
};

/// One registered method, callable by name with an optional argument.
struct MethodInfo {
  std::string name;
  /// "" for none, else "int", "float", "bool", "string", "object" (a scene object) or
  /// "component" (a component of the object passed)
  std::string argKind;
  /// Calls the method; throws `std::invalid_argument` when `arg` does not fit.
  std::function<void(Component&, const MethodArg&)> call;
  /// For "component" arguments: why `object` cannot be passed (it lacks the component the
  /// method takes), or "" when it can.
  std::function<std::string(const SceneObject& object)> refuseObject;

  bool takesObject() const { return argKind == "object" || argKind == "component"; }
};

/// A component class that lookups by class ask for (`getComponent<T>`, `findObjectsOfType<T>`),
/// numbered from 0 in order of first use.
using ComponentKind = std::size_t;
/// Numbers a new kind whose membership `test` decides (by a cast, once per class and kind).
ComponentKind addComponentKind(bool (*test)(const Component&));
/// The kind of class `T` and of every class derived from it.
template <class T> ComponentKind componentKind() {
  static const ComponentKind kind = addComponentKind([](const Component& c) {
    if constexpr (std::is_base_of_v<T, Component>)
      return true; // every component is one
    else
      return dynamic_cast<const T*>(&c) != nullptr;
  });
  return kind;
}

/// What the engine knows of a component class: its registered name, a factory, its fields and
/// methods. Unregistered classes (helpers in tests) have an empty name and no factory.
struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> factory;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  /// Whether the class has a frame hook and a physics-step hook of its own: the scene calls
  /// only those, so components without them cost nothing per frame.
  bool updates = true;
  bool fixedSteps = true;

  const FieldInfo* field(std::string_view fieldName) const;
  const MethodInfo* method(std::string_view methodName) const;
  /// True when components of this class are of `kind`; `c` is one of them, tested the first
  /// time the question comes up and remembered, so lookups by class cost no cast.
  bool is(ComponentKind kind, const Component& c) const;

private:
  mutable std::vector<signed char> m_kinds; // per kind: -1 not known yet, 0 no, 1 yes
};

// True unless `T` takes the hook unchanged from `Component`; a hook `T` keeps out of reach
// counts as its own.
template <class T> constexpr bool ownsUpdate() {
  if constexpr (requires { &T::onUpdate; })
    return !std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>;
  else
    return true;
}
template <class T> constexpr bool ownsFixedStep() {
  if constexpr (requires { &T::onFixedStep; })
    return !std::is_same_v<decltype(&T::onFixedStep), void (Component::*)()>;
  else
    return true;
}

/// The one `TypeInfo` of class `T`.
template <class T> TypeInfo& typeInfoOf() {
  static TypeInfo info = [] {
    TypeInfo i;
    i.updates = ownsUpdate<T>();
    i.fixedSteps = ownsFixedStep<T>();
    return i;
  }();
  return info;
}

} // namespace gf
