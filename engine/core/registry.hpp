#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/load_error.hpp"
#include "engine/core/math.hpp"
#include "engine/core/template_ref.hpp"
#include "engine/core/type_info.hpp"

namespace gf {

using json = nlohmann::json;

/// What field readers need from the loader: references resolved once every object exists,
/// layer names and templates.
class LoadContext {
public:
  virtual ~LoadContext() = default;
  /// Resolves the reference `ref` (an object path, {"id": ...} or {"uid": ...}) and passes the
  /// object to `assign`, now or after the whole file is created. An unresolvable reference is
  /// an error of the file.
  virtual void resolveObject(const json& ref, std::function<void(SceneObject&)> assign) = 0;
  /// The layer number of a layer name, or -1.
  virtual int layerIndex(const std::string& name) const = 0;
  /// The stored template `name`: one of the scene file's own templates or
  /// content/templates/<name>.json. Throws `FieldError` when there is none.
  virtual TemplateRef storedTemplate(const std::string& name) = 0;
  /// The component at `index` on `object`, for references written by a dump.
  virtual Component* componentAt(SceneObject& object, std::size_t index) const;
  /// The engine the objects are built for, or nullptr; readers of asset fields (sprites) use it
  /// to find the project's content.
  virtual Engine* engine() const { return nullptr; }
};

/// Reads an asset field written as the asset's name (or null): `load(engine, name)` returns the
/// handle and throws `LoadError` for a missing or bad asset, which becomes a field error naming
/// the asset. `what` names the kind of asset in messages ("sprite", "sound recipe").
template <class Handle, class Load>
void readNamedAsset(const json& j, Handle& v, LoadContext& ctx, const char* what, Load&& load) {
  if (j.is_null()) return void(v = nullptr);
  if (!j.is_string()) throw FieldError(std::string("expected the name of a ") + what + " or null");
  Engine* engine = ctx.engine();
  if (!engine) throw FieldError(std::string(what) + "s load only into an engine's scene");
  const std::string name = j.get<std::string>();
  try {
    v = load(*engine, name);
  } catch (const LoadError& e) {
    throw FieldError(std::string(what) + " '" + name + "' cannot be used: " + e.what());
  }
}

/// How the dump writes references: readable paths, or exact uids for copying live objects.
class DumpContext {
public:
  explicit DumpContext(bool exact = false) : m_exact(exact) {}
  bool exact() const { return m_exact; }
  json objectRef(const SceneObject* object) const;
  json componentRef(const Component* component) const;

private:
  bool m_exact;
};

/// `j` as a float. Throws `FieldError` unless it is a number that a float holds: 1e39 would become
/// infinity, which no field of the game can use.
float finiteFloat(const json& j);

/// Reads and writes one field type. Specialise it to add a field type (engine assets do).
template <class V, class = void> struct FieldTraits;

template <> struct FieldTraits<bool> {
  static constexpr const char* kind = "bool";
  static void read(const json& j, bool& v, LoadContext&) {
    if (j.is_boolean())
      v = j.get<bool>();
    else if (j.is_number_integer())
      v = j.get<long long>() != 0;
    else
      throw FieldError("expected true or false");
  }
  static json write(const bool& v, DumpContext&) { return v; }
};

template <> struct FieldTraits<int> {
  static constexpr const char* kind = "int";
  static void read(const json& j, int& v, LoadContext&);
  static json write(const int& v, DumpContext&) { return v; }
};

template <> struct FieldTraits<float> {
  static constexpr const char* kind = "float";
  static void read(const json& j, float& v, LoadContext&) { v = finiteFloat(j); }
  static json write(const float& v, DumpContext&) { return v; }
};

template <> struct FieldTraits<double> {
  static constexpr const char* kind = "float";
  static void read(const json& j, double& v, LoadContext&) { v = finiteFloat(j); }
  static json write(const double& v, DumpContext&) { return v; }
};

template <> struct FieldTraits<std::string> {
  static constexpr const char* kind = "string";
  static void read(const json& j, std::string& v, LoadContext&) {
    if (!j.is_string()) throw FieldError("expected a string");
    v = j.get<std::string>();
  }
  static json write(const std::string& v, DumpContext&) { return v; }
};

template <> struct FieldTraits<Vec2> {
  static constexpr const char* kind = "vec2";
  static void read(const json& j, Vec2& v, LoadContext&);
  static json write(const Vec2& v, DumpContext&) { return json::array({v.x, v.y}); }
};

template <> struct FieldTraits<Vec3> {
  static constexpr const char* kind = "vec3";
  static void read(const json& j, Vec3& v, LoadContext&);
  static json write(const Vec3& v, DumpContext&) { return json::array({v.x, v.y, v.z}); }
};

template <> struct FieldTraits<Color> {
  static constexpr const char* kind = "color";
  /// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
  static void read(const json& j, Color& v, LoadContext&);
  static json write(const Color& v, DumpContext&) { return json::array({v.r, v.g, v.b, v.a}); }
};

template <> struct FieldTraits<LayerMask> {
  static constexpr const char* kind = "layers";
  /// A number (the bits), or an array of layer names or numbers.
  static void read(const json& j, LayerMask& v, LoadContext& ctx);
  static json write(const LayerMask& v, DumpContext&) { return v.bits; }
};

template <> struct FieldTraits<TemplateRef> {
  static constexpr const char* kind = "template";
  /// null, {"template": name} for a stored template, or an object reference for a live one.
  static void read(const json& j, TemplateRef& v, LoadContext& ctx);
  static json write(const TemplateRef& v, DumpContext& ctx);
};

template <> struct FieldTraits<Ref<SceneObject>> {
  static constexpr const char* kind = "object";
  static void read(const json& j, Ref<SceneObject>& v, LoadContext& ctx) {
    if (j.is_null()) return void(v = nullptr);
    ctx.resolveObject(j, [&v](SceneObject& o) { v = Ref<SceneObject>(o); });
  }
  static json write(const Ref<SceneObject>& v, DumpContext& ctx) { return ctx.objectRef(v.get()); }
};

template <> struct FieldTraits<Ref<Transform>> {
  static constexpr const char* kind = "transform";
  static void read(const json& j, Ref<Transform>& v, LoadContext& ctx) {
    if (j.is_null()) return void(v = nullptr);
    ctx.resolveObject(j, [&v](SceneObject& o) { v = Ref<Transform>(o.transform()); });
  }
  static json write(const Ref<Transform>& v, DumpContext& ctx) {
    return ctx.objectRef(v ? &v->object() : nullptr);
  }
};

/// A reference to a component names its object; the field's type picks the component, the first
/// of that type on the object. Dumps made for copying name the exact component.
template <class T> struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr const char* kind = "component";
  static void read(const json& j, Ref<T>& v, LoadContext& ctx) {
    if (j.is_null()) return void(v = nullptr);
    const bool exact = j.is_object() && j.contains("component");
    const std::size_t index = exact ? j["component"].get<std::size_t>() : 0;
    ctx.resolveObject(j, [&v, exact, index, &ctx](SceneObject& o) {
      T* c = exact ? dynamic_cast<T*>(ctx.componentAt(o, index)) : o.getComponent<T>();
      if (!c) throw FieldError("object '" + o.path() + "' has no component of the field's type");
      v = Ref<T>(c);
    });
  }
  static json write(const Ref<T>& v, DumpContext& ctx) { return ctx.componentRef(v.get()); }
};

template <class V> struct FieldTraits<std::vector<V>> {
  static constexpr const char* kind = "array";
  static void read(const json& j, std::vector<V>& v, LoadContext& ctx) {
    if (!j.is_array()) throw FieldError("expected an array");
    v.clear();
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        FieldTraits<V>::read(j[i], v[i], ctx);
      } catch (const FieldError& e) {
        throw FieldError("element " + std::to_string(i) + ": " + e.what());
      }
    }
  }
  static json write(const std::vector<V>& v, DumpContext& ctx) {
    json out = json::array();
    for (const V& e : v)
      out.push_back(FieldTraits<V>::write(e, ctx));
    return out;
  }
};

/// Enumerations are read and written by name; the enum's header provides
/// `std::span<const std::pair<E, const char*>> enumNames(E)`.
template <class E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr const char* kind = "enum";
  static void read(const json& j, E& v, LoadContext&) {
    std::string names;
    for (const auto& [value, name] : enumNames(E{})) {
      if ((j.is_string() && j.get<std::string>() == name) ||
          (j.is_number_integer() && j.get<int>() == static_cast<int>(value)))
        return void(v = value);
      names += names.empty() ? name : std::string(", ") + name;
    }
    throw FieldError("expected one of " + names);
  }
  static json write(const E& v, DumpContext&) {
    for (const auto& [value, name] : enumNames(E{}))
      if (value == v) return name;
    return static_cast<int>(v);
  }
};

namespace detail {

template <class A> A methodArg(const MethodArg& arg);
/// The scene object an argument names; throws `std::invalid_argument` for any other argument
/// and `MissingReference` when the object is gone.
SceneObject& argObject(const MethodArg& arg);

/// What a parameter `A` points or refers to, for parameters that take objects.
template <class A>
using Pointee = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<A>>>;
/// True when `A` is a reference or pointer to a scene object or to a component class.
template <class A>
constexpr bool takesObject =
    (std::is_lvalue_reference_v<A> ||
     std::is_pointer_v<std::remove_reference_t<A>>)&&(std::is_same_v<Pointee<A>, SceneObject> ||
                                                      std::is_base_of_v<Component, Pointee<A>>);

template <class A> constexpr const char* argKind() {
  if constexpr (takesObject<A>)
    return std::is_same_v<Pointee<A>, SceneObject> ? "object" : "component";
  else if constexpr (std::is_same_v<std::decay_t<A>, bool>)
    return "bool";
  else if constexpr (std::is_same_v<std::decay_t<A>, int>)
    return "int";
  else if constexpr (std::is_same_v<std::decay_t<A>, float>)
    return "float";
  else
    return "string";
}

/// Why `o` cannot be passed as a parameter of type `A`, or "".
template <class A> std::string refuseObject(const SceneObject& o) {
  using C = Pointee<A>;
  if constexpr (!std::is_same_v<C, SceneObject>) {
    if (!o.getComponent<C>()) {
      const std::string& name = typeInfoOf<C>().name;
      return "object '" + o.path() + "' has no " + (name.empty() ? "component" : name) + " to pass";
    }
  }
  return "";
}

/// `arg` as the parameter type `A`: a scene object, or its component of the parameter's class,
/// for object parameters; the value converted for the others.
template <class A> decltype(auto) passArg(const MethodArg& arg) {
  if constexpr (takesObject<A>) {
    using C = Pointee<A>;
    SceneObject& o = argObject(arg);
    C* target = nullptr;
    if constexpr (std::is_same_v<C, SceneObject>)
      target = &o;
    else if (!(target = o.getComponent<C>()))
      throw std::invalid_argument(refuseObject<A>(o));
    if constexpr (std::is_pointer_v<std::remove_reference_t<A>>)
      return target;
    else
      return static_cast<C&>(*target);
  } else {
    return methodArg<std::decay_t<A>>(arg);
  }
}

} // namespace detail

/// Describes one component class to the registry: its fields and methods by name.
template <class T> class Schema {
public:
  explicit Schema(TypeInfo& info) : m_info(info) {}

  template <class V, class C> Schema& field(const char* name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    m_info.fields.push_back(FieldInfo{name, FieldTraits<V>::kind,
                                      [member](Component& c, const json& j, LoadContext& ctx) {
                                        FieldTraits<V>::read(j, static_cast<T&>(c).*member, ctx);
                                      },
                                      [member](const Component& c, DumpContext& ctx) {
                                        return FieldTraits<V>::write(
                                            static_cast<const T&>(c).*member, ctx);
                                      }});
    return *this;
  }

  /// Registers a plain value (a number, flag, enum or vector) kept behind a getter and a setter,
  /// so that the class hears of every write, also from scene files and scenarios.
  template <class V, class C, class S>
  Schema& property(const char* name, V (C::*get)() const, void (C::*set)(S)) {
    static_assert(std::is_base_of_v<C, T>);
    static_assert(std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_same_v<V, Vec2> ||
                      std::is_same_v<V, Vec3>,
                  "a reference would be resolved into the copy, not into the component");
    m_info.fields.push_back(FieldInfo{name, FieldTraits<V>::kind,
                                      [get, set](Component& c, const json& j, LoadContext& ctx) {
                                        T& self = static_cast<T&>(c);
                                        V value = (self.*get)();
                                        FieldTraits<V>::read(j, value, ctx);
                                        (self.*set)(value);
                                      },
                                      [get](const Component& c, DumpContext& ctx) {
                                        return FieldTraits<V>::write(
                                            (static_cast<const T&>(c).*get)(), ctx);
                                      }});
    return *this;
  }

  /// Registers `fn`, taking no argument or one bool, int, float, string, scene object (a
  /// `SceneObject&` or pointer) or component (a reference or pointer to a component class: the
  /// passed object's component of that class). A method that returns a `Routine` is started as
  /// a routine of the component when called by name.
  template <class R, class C, class... A> Schema& method(const char* name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    return add<R, A...>(name, [fn](T& self, auto&&... arg) -> R {
      return (self.*fn)(std::forward<decltype(arg)>(arg)...);
    });
  }

  /// Registers a static member function (or any function) the same way; a call by name runs it
  /// whatever instance of `T` the call targets.
  template <class R, class... A> Schema& method(const char* name, R (*fn)(A...)) {
    return add<R, A...>(
        name, [fn](T&, auto&&... arg) -> R { return fn(std::forward<decltype(arg)>(arg)...); });
  }

private:
  template <class R, class... A, class Invoke> Schema& add(const char* name, Invoke invoke) {
    static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
    MethodInfo m;
    m.name = name;
    if constexpr (sizeof...(A) == 1) {
      m.argKind = detail::argKind<A...>();
      if constexpr ((detail::takesObject<A> && ...)) m.refuseObject = &detail::refuseObject<A...>;
    }
    m.call = [invoke](Component& c, const MethodArg& arg) {
      T& self = static_cast<T&>(c);
      auto run = [&]() -> R {
        if constexpr (sizeof...(A) == 0)
          return invoke(self);
        else
          return invoke(self, detail::passArg<A...>(arg));
      };
      if constexpr (std::is_same_v<R, Routine>)
        self.startRoutine(run());
      else
        run();
    };
    m_info.methods.push_back(std::move(m));
    return *this;
  }

private:
  TypeInfo& m_info;
};

/// The component classes known by name.
class Registry {
public:
  static const TypeInfo* find(std::string_view name);
  static void add(TypeInfo& info);
  static std::vector<const TypeInfo*> all();
};

/// Registers `T` under `name`: `T` needs a default constructor and
/// `static void describe(Schema<T>&)`.
template <class T> bool registerComponent(const char* name) {
  TypeInfo& info = typeInfoOf<T>();
  info.name = name;
  info.factory = [] { return std::make_unique<T>(); };
  info.fields.clear();
  info.methods.clear();
  Schema<T> schema(info);
  T::describe(schema);
  Registry::add(info);
  return true;
}

/// Calls the registered method `name` of `c`; throws `std::invalid_argument` when there is no
/// such method or the argument does not fit.
void callMethod(Component& c, std::string_view name, const MethodArg& arg);

/// Reads a field by name (for scenario probes and dumps) or sets it from JSON.
json readField(const Component& c, std::string_view field, DumpContext& ctx);
void writeField(Component& c, std::string_view field, const json& value, LoadContext& ctx);

} // namespace gf

/// Registers a component class with the registry at start-up, under its own name.
#define GF_REGISTER_COMPONENT(T)                                                                   \
  namespace {                                                                                      \
  [[maybe_unused]] const bool gf_registered_##T = ::gf::registerComponent<T>(#T);                  \
  }
