/*
 * Keeps the name-to-class table and turns JSON into component field values and back. Registration
 * fills the table at start-up. Loads, dumps and calls by name then go through a component's
 * `TypeInfo` to a stored reader, writer or call wrapper, which leads to the `FieldTraits` and
 * `methodArg` specialisations below. Bad JSON raises `FieldError`, while an unknown member name or
 * an argument of the wrong kind raises `std::invalid_argument`. References go through the
 * `LoadContext`, which may fill them in after the reader has returned.
 */
#include "engine/core/registry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace gf {
namespace {

// A function-local static, because registrations run from static initialisers in other source
// files, whose order is not fixed. `std::less<>` lets a `string_view` be looked up without
// building a string. The map does not own the infos.
std::map<std::string, TypeInfo*, std::less<>>& types() {
  static std::map<std::string, TypeInfo*, std::less<>> t;
  return t;
}

// `what` describes the whole accepted form, so a wrong length and a non-number element give the
// same message.
std::vector<float> numbers(const json& j, std::size_t min, std::size_t max, const char* what) {
  if (!j.is_array() || j.size() < min || j.size() > max)
    throw FieldError(std::string("expected ") + what);
  std::vector<float> out;
  for (const json& e : j) {
    if (!e.is_number()) throw FieldError(std::string("expected ") + what);
    out.push_back(finiteFloat(e));
  }
  return out;
}

} // namespace

float finiteFloat(const json& j) {
  if (!j.is_number()) throw FieldError("expected a number");
  // The range is checked as a double, before narrowing, since converting a double beyond float's
  // range is undefined.
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
    throw FieldError("expected a finite number, not " + j.dump());
  return static_cast<float>(d);
}

namespace {

std::vector<bool (*)(const Component&)>& kindTests() {
  static std::vector<bool (*)(const Component&)> tests;
  return tests;
}

} // namespace

// The returned kind is the test's index, so the first call yields 0. Kinds depend on registration
// order and mean nothing outside the running process.
ComponentKind addComponentKind(bool (*test)(const Component&)) {
  kindTests().push_back(test);
  return kindTests().size() - 1;
}

// Caches one answer per kind for the whole class: -1 is not yet asked, 0 no, 1 yes. The test runs
// only on the first question, so its answer must depend on the class of `c`, not on its state.
// Asking for kind 5 with two entries cached grows the list to six, the new ones at -1.
bool TypeInfo::is(ComponentKind kind, const Component& c) const {
  if (kind >= m_kinds.size()) m_kinds.resize(kind + 1, -1);
  signed char& known = m_kinds[kind];
  if (known < 0) known = kindTests()[kind](c) ? 1 : 0;
  return known == 1;
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view methodName) const {
  for (const MethodInfo& m : methods)
    if (m.name == methodName) return &m;
  return nullptr;
}

const TypeInfo* Registry::find(std::string_view name) {
  auto it = types().find(name);
  return it == types().end() ? nullptr : it->second;
}

// The name must be set beforehand, as it is the key; a second info with the same name replaces the
// first.
void Registry::add(TypeInfo& info) { types()[info.name] = &info; }

std::vector<const TypeInfo*> Registry::all() {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : types())
    out.push_back(info);
  return out;
}

// An index past the end gives nullptr, which the component reference reader turns into a field
// error.
Component* LoadContext::componentAt(SceneObject& object, std::size_t index) const {
  return index < object.components().size() ? object.components()[index].get() : nullptr;
}

json DumpContext::objectRef(const SceneObject* object) const {
  if (!object) return nullptr;
  if (m_exact) return json{{"uid", object->uid()}};
  return object->path();
}

// The exact form stores the position in the object's component list, the same index `componentAt`
// takes: the third component is written as 2. The path form drops it, so reading back picks the
// first component of the field's type.
json DumpContext::componentRef(const Component* component) const {
  if (!component) return nullptr;
  const SceneObject& o = component->object();
  if (!m_exact) return o.path();
  const auto& list = o.components();
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
  return json{{"uid", o.uid()}, {"component", it - list.begin()}};
}

void FieldTraits<int>::read(const json& j, int& v, LoadContext&) {
  if (j.is_number_integer()) {
    const long long n = j.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      throw FieldError("integer out of range");
    v = static_cast<int>(n);
    return;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // Whole floats are accepted: 3.0 reads as 3, while 3.5 falls through to the error. The bound
    // is tested before the cast, which would be undefined outside int's range.
    if (d == std::floor(d) && std::abs(d) < 2147483648.0) return void(v = static_cast<int>(d));
  }
  throw FieldError("expected an integer");
}

void FieldTraits<Vec2>::read(const json& j, Vec2& v, LoadContext&) {
  const auto n = numbers(j, 2, 2, "[x, y]");
  v = {n[0], n[1]};
}

void FieldTraits<Vec3>::read(const json& j, Vec3& v, LoadContext&) {
  const auto n = numbers(j, 2, 3, "[x, y] or [x, y, z]");
  v = {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
}

void FieldTraits<Color>::read(const json& j, Color& v, LoadContext&) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r, g, b, a = 255;
    // The length picks the format, so a short form such as "#fff" is refused. "#ff8000" gives 255,
    // 128, 0 and keeps alpha at 255, hence about (1, 0.5, 0, 1).
    const bool ok = s.size() == 7   ? std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3
                    : s.size() == 9 ? std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4
                                    : false;
    if (!ok) throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  const auto n = numbers(j, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
  v = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

void FieldTraits<LayerMask>::read(const json& j, LayerMask& v, LoadContext& ctx) {
  if (j.is_number_integer()) {
    // The number is taken as raw bits, so -1 selects all 32 layers.
    v.bits = static_cast<std::uint32_t>(j.get<long long>());
    return;
  }
  if (!j.is_array()) throw FieldError("expected a layer mask: a number or an array of layers");
  v.bits = 0;
  for (const json& e : j) {
    // Stays -1 for an element that is neither string nor integer, so the range check below rejects
    // it too. [0, 3] yields 1 | 8 = 9, and an empty array yields 0.
    int layer = -1;
    if (e.is_string())
      layer = ctx.layerIndex(e.get<std::string>());
    else if (e.is_number_integer())
      layer = e.get<int>();
    if (layer < 0 || layer > 31) throw FieldError("unknown layer " + e.dump() + " in layer mask");
    v.bits |= 1u << layer;
  }
}

void FieldTraits<TemplateRef>::read(const json& j, TemplateRef& v, LoadContext& ctx) {
  if (j.is_null()) return void(v = TemplateRef());
  if (j.is_object() && j.contains("template")) {
    if (!j["template"].is_string()) throw FieldError("expected a template name");
    v = ctx.storedTemplate(j["template"].get<std::string>());
    return;
  }
  // The lambda holds `v` by reference and may run after this function returns, so the field must
  // not move or be destroyed before references are resolved.
  ctx.resolveObject(j, [&v](SceneObject& o) { v = TemplateRef::live(o); });
}

json FieldTraits<TemplateRef>::write(const TemplateRef& v, DumpContext& ctx) {
  if (v.data()) return json{{"template", v.name()}};
  return ctx.objectRef(v.object());
}

namespace detail {

template <> bool methodArg<bool>(const MethodArg& arg) {
  if (auto* b = std::get_if<bool>(&arg)) return *b;
  if (auto* i = std::get_if<int>(&arg)) return *i != 0;
  throw std::invalid_argument("expected a bool argument");
}
template <> int methodArg<int>(const MethodArg& arg) {
  if (auto* i = std::get_if<int>(&arg)) return *i;
  // Truncates toward zero: 2.9 becomes 2 and -2.9 becomes -2.
  if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
  if (auto* b = std::get_if<bool>(&arg)) return *b ? 1 : 0;
  throw std::invalid_argument("expected an int argument");
}
template <> float methodArg<float>(const MethodArg& arg) {
  if (auto* f = std::get_if<float>(&arg)) return *f;
  if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
  throw std::invalid_argument("expected a float argument");
}
template <> std::string methodArg<std::string>(const MethodArg& arg) {
  if (auto* s = std::get_if<std::string>(&arg)) return *s;
  throw std::invalid_argument("expected a string argument");
}

SceneObject& argObject(const MethodArg& arg) {
  // The first star reaches the handle in the variant; the second dereferences the handle, which
  // checks that its target still lives.
  if (auto* o = std::get_if<Ref<SceneObject>>(&arg)) return **o;
  throw std::invalid_argument("expected an object argument");
}

} // namespace detail

void callMethod(Component& c, std::string_view name, const MethodArg& arg) {
  // A component without type info is treated like one lacking the method, so the message uses
  // `typeName()` rather than the info's name.
  const MethodInfo* m = c.type() ? c.type()->method(name) : nullptr;
  if (!m)
    throw std::invalid_argument(std::string(c.typeName()) + " has no method '" + std::string(name) +
                                "'");
  m->call(c, arg);
}

json readField(const Component& c, std::string_view field, DumpContext& ctx) {
  const FieldInfo* f = c.type() ? c.type()->field(field) : nullptr;
  if (!f)
    throw std::invalid_argument(std::string(c.typeName()) + " has no field '" + std::string(field) +
                                "'");
  return f->write(c, ctx);
}

void writeField(Component& c, std::string_view field, const json& value, LoadContext& ctx) {
  const FieldInfo* f = c.type() ? c.type()->field(field) : nullptr;
  if (!f)
    throw std::invalid_argument(std::string(c.typeName()) + " has no field '" + std::string(field) +
                                "'");
  // For a field registered as a property this ends in the class's setter, and only once the value
  // has been read without error.
  f->read(c, value, ctx);
}

} // namespace gf
