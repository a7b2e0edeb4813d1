/*
 * Turns calls written in scene JSON into component method calls at run time. Reading rejects an
 * unknown component or method at load, while object references go through the load context and may
 * be filled in after reading has returned. Making a call looks up the object and component afresh,
 * and problems are logged so that the calls after it still run.
 */
#include "engine/ui/bound_call.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"

namespace gf {

std::string BoundCall::describe() const {
  // Error messages use this once the object is gone too, giving for example "(missing
  // object)/startMenu.Resume".
  const SceneObject* o = object.get();
  return (o ? o->path() : std::string("(missing object)")) + "/" + component + "." + method;
}

void BoundCall::invokeWith(const MethodArg& value) const {
  // A button bound to an object destroyed in play (the character that died) does nothing.
  if (object.destroyed()) return;
  SceneObject* o = object.get();
  if (!o) return Log::error("bound call " + describe() + ": the object is gone");
  Component* c = o->getComponent(component);
  if (!c) return Log::error("bound call " + describe() + ": the object has no " + component);
  try {
    // The call's own argument wins over `value`: with "arg" 1, a slider passing 0.5 still sends 1.
    callMethod(*c, method, std::holds_alternative<std::monostate>(arg) ? value : arg);
  } catch (const MissingReference& e) {
    Log::write(e.targetDestroyed() ? LogLevel::Info : LogLevel::Error,
               "bound call " + describe() + " failed: " + e.what());
  } catch (const std::exception& e) {
    Log::error("bound call " + describe() + " failed: " + e.what());
  }
}

void invokeAll(const std::vector<BoundCall>& calls) { invokeAll(calls, {}); }

void invokeAll(const std::vector<BoundCall>& calls, const MethodArg& value) {
  for (const BoundCall& call : calls)
    call.invokeWith(value);
}

void FieldTraits<BoundCall>::read(const json& j, BoundCall& v, LoadContext& ctx) {
  if (!j.is_object())
    throw FieldError("expected a call {\"object\", \"component\", \"method\", \"arg\"}");
  // An extra key fails the load, so a misspelt "args" is not silently dropped.
  for (const auto& [key, value] : j.items())
    if (key != "object" && key != "component" && key != "method" && key != "arg")
      throw FieldError("unknown key '" + key + "' of a call (object, component, method, arg)");
  for (const char* key : {"component", "method"})
    if (!j.contains(key) || !j[key].is_string())
      throw FieldError(std::string("a call needs \"") + key + "\" as a string");
  if (!j.contains("object")) throw FieldError("a call needs \"object\"");

  BoundCall call;
  call.component = j["component"].get<std::string>();
  call.method = j["method"].get<std::string>();
  const TypeInfo* type = Registry::find(call.component);
  if (!type) throw FieldError("a call names the unknown component '" + call.component + "'");
  const MethodInfo* method = type->method(call.method);
  if (!method) throw FieldError(call.component + " has no method '" + call.method + "' to call");
  const std::string name = call.component + "." + call.method;
  const json* objectArg = nullptr;
  if (j.contains("arg")) {
    const json& a = j["arg"];
    // Integers are tested before numbers in general, which include them: 1 is kept as an int, 1.5
    // as a float. A null counts as no argument.
    if (a.is_boolean())
      call.arg = a.get<bool>();
    else if (a.is_number_integer())
      call.arg = a.get<int>();
    else if (a.is_number())
      call.arg = a.get<float>();
    else if (a.is_string())
      call.arg = a.get<std::string>();
    else if (a.is_object() && a.size() == 1 && a.contains("object"))
      objectArg = &a["object"];
    else if (!a.is_null())
      throw FieldError("\"arg\" must be a bool, a number, a string or {\"object\": reference}");
  }
  if (method->takesObject() && !objectArg)
    throw FieldError(name + " takes an object: \"arg\": {\"object\": reference}");
  if (objectArg && !method->takesObject())
    throw FieldError(name + " takes " +
                     (method->argKind.empty() ? "no argument" : "a " + method->argKind) +
                     ", not an object");
  // Must come before the references are read: they write into `v`, and a later copy would
  // overwrite them.
  v = call;
  // The objects may be built later in the same file; the references land in `v` then.
  FieldTraits<Ref<SceneObject>>::read(j["object"], v.object, ctx);
  // The callback keeps the address of `v`, so `v` must stay where it is (a vector holding it must
  // not reallocate) until the reference is resolved.
  if (objectArg)
    ctx.resolveObject(*objectArg, [&v, method, name](SceneObject& o) {
      // Whether an object suits the method can only be asked once it exists, so this check waits
      // for it; an empty reason means accepted.
      if (method->refuseObject)
        if (const std::string why = method->refuseObject(o); !why.empty())
          throw FieldError(name + ": " + why);
      v.arg = Ref<SceneObject>(o);
    });
}

json FieldTraits<BoundCall>::write(const BoundCall& v, DumpContext& ctx) {
  json out{
      {"object", ctx.objectRef(v.object.get())}, {"component", v.component}, {"method", v.method}};
  // An object argument is wrapped as {"object": ...}, the form that reading tells apart from a
  // plain string; an empty argument writes no "arg".
  std::visit(
      [&](const auto& a) {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, Ref<SceneObject>>)
          out["arg"] = json{{"object", ctx.objectRef(a.get())}};
        else if constexpr (!std::is_same_v<A, std::monostate>)
          out["arg"] = a;
      },
      v.arg);
  return out;
}

} // namespace gf
