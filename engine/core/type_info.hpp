#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace gf {

class Component;
class LoadContext;
class DumpContext;

/// The optional argument of a method called by name (buttons, clip events, scenarios).
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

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
  std::string argKind; // "" for none, else "int", "float", "bool" or "string"
  /// Calls the method; throws `std::invalid_argument` when `arg` does not fit.
  std::function<void(Component&, const MethodArg&)> call;
};

/// What the engine knows of a component class: its registered name, a factory, its fields and
/// methods. Unregistered classes (helpers in tests) have an empty name and no factory.
struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> factory;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* field(std::string_view fieldName) const;
  const MethodInfo* method(std::string_view methodName) const;
};

/// The one `TypeInfo` of class `T`.
template <class T> TypeInfo& typeInfoOf() {
  static TypeInfo info;
  return info;
}

} // namespace gf
