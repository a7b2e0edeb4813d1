/*
 * Turns scene and object JSON into live objects in two passes: building creates objects,
 * components and field values while references are queued, and finish() looks the queued
 * references up once all the objects exist. readSceneFile checks the top-level keys, gathers the
 * file's own templates and drives one ObjectBuilder over the object list. Names, ids and uids
 * resolve through a Scope; making an object from a template opens a child Scope, so lookups run
 * from the innermost instance outwards and end at the scene.
 */
#include "engine/io/scene_loader.hpp"

#include <set>

#include "engine/core/engine.hpp"
#include "engine/io/json_cursor.hpp"
#include "engine/io/json_file.hpp"
#include "engine/io/template_store.hpp"

namespace gf {
namespace {

// A key outside these sets stops the load, so a misspelt key is reported instead of ignored. A key
// newly handled by a reader must be added here as well.
const std::set<std::string> kObjectKeys = {
    "name",     "id",    "uid",        "tag",      "layer",    "active", "position",
    "rotation", "scale", "components", "children", "template", "set"};
const std::set<std::string> kComponentKeys = {"type", "enabled", "fields"};
const std::set<std::string> kSceneKeys = {"name", "objects", "templates"};

} // namespace

// Scopes are shared because each pending reference keeps its own alive after the builder has moved
// back to the enclosing one.
ObjectBuilder::ObjectBuilder(Scene& scene, std::string file,
                             std::shared_ptr<const SceneTemplates> sceneTemplates)
    : m_scene(scene), m_sceneTemplates(std::move(sceneTemplates)),
      m_scope(std::make_shared<Scope>()) {
  m_scope->file = std::move(file);
}

// The file comes from the current scope, so an error inside a stored template names the template's
// file and not the file that uses it.
void ObjectBuilder::fail(const std::string& pointer, const std::string& message) const {
  throw LoadError(m_scope->file, pointer.empty() ? "/" : pointer, message);
}

SceneObject& ObjectBuilder::build(const json& j, const std::string& pointer, Transform* parent) {
  SceneObject& o = buildObject(j, pointer, parent);
  if (!parent) m_roots.push_back(&o);
  // With a parent, only the first object built becomes a root of the scope. A copy placed under a
  // live parent can thus still resolve paths that start with its own name.
  if (!parent || m_scope->roots.empty()) m_scope->roots.push_back(&o);
  return o;
}

SceneObject& ObjectBuilder::buildObject(const json& j, const std::string& pointer,
                                        Transform* parent) {
  if (!j.is_object()) fail(pointer, "expected an object description");
  // m_depth counts nested calls through children and through templates alike, so a template that
  // contains itself ends here too. With a limit of 256, the 256th nested call passes (m_depth is
  // 255) and the 257th is refused.
  if (m_depth >= kMaxObjectDepth)
    fail(pointer, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
  // The destructor lowers the depth on every way out, also when a nested build throws.
  struct Nesting {
    int& depth;
    explicit Nesting(int& d) : depth(++d) {}
    ~Nesting() { --depth; }
  } nesting(m_depth);
  for (const auto& [key, value] : j.items())
    if (!kObjectKeys.contains(key))
      fail(pointer + "/" + escapePointer(key), "unknown key '" + key + "'");

  // Callers check contains() first, because operator[] on a const json must not be used with a
  // missing key.
  auto str = [&](const char* key) -> std::string {
    const json& v = j[key];
    if (!v.is_string()) fail(pointer + "/" + key, "expected a string");
    return v.get<std::string>();
  };

  // 1. The object itself: from a template, or empty.
  SceneObject* made = nullptr;
  if (j.contains("template")) {
    const std::string name = str("template");
    TemplateRef t;
    try {
      t = storedTemplate(name);
    } catch (const FieldError& e) {
      fail(pointer + "/template", e.what());
    }
    // The template's own names resolve among its objects first.
    auto scope = std::make_shared<Scope>();
    // A template from the scene file keeps that file's name and gets a pointer below
    // "/templates/". One from the store has a file of its own, so its pointers start at that
    // file's root.
    const bool local = m_sceneTemplates && m_sceneTemplates->byName.contains(name);
    scope->file = local ? m_scope->file : m_scene.engine().templates().fileOf(name);
    scope->parent = m_scope;
    // After the swap m_scope is the template's scope and `scope` holds the enclosing one. Both
    // ways out swap back, or later objects would register their ids in the wrong scope.
    std::swap(m_scope, scope);
    try {
      made = &buildObject(*t.data(), local ? "/templates/" + escapePointer(name) : "", parent);
    } catch (...) {
      std::swap(m_scope, scope);
      throw;
    }
    // Added while the template's scope is still current, so paths queued inside the template can
    // start at its root when finish() runs.
    m_scope->roots.push_back(made);
    std::swap(m_scope, scope);
  } else {
    made = &m_scene.createObject("Object", parent);
  }
  // From here on the keys of `j` are laid over what the template has already set.
  SceneObject& o = *made;

  // 2. Name, tag, layer, active flag, placement.
  if (j.contains("name")) o.setName(str("name"));
  // The enclosing scope is current again, so an id given beside "template" belongs to the user of
  // the template. Ids inside the template stay in the instance's scope, and two instances of one
  // template do not clash.
  if (j.contains("id")) {
    const std::string id = str("id");
    if (!m_scope->ids.emplace(id, &o).second) fail(pointer + "/id", "duplicate id '" + id + "'");
  }
  if (j.contains("uid")) {
    if (!j["uid"].is_number_unsigned()) fail(pointer + "/uid", "expected a number");
    // The uid is recorded only as a key for references and is not given to the new object. A
    // repeated uid keeps the later object, unlike an id, which is refused.
    m_scope->uids[j["uid"].get<std::uint64_t>()] = &o;
  }
  const Project& project = m_scene.engine().project();
  if (j.contains("tag")) {
    const std::string tag = str("tag");
    if (!project.hasTag(tag))
      fail(pointer + "/tag", "unknown tag '" + tag + "' (tags are listed in project.json)");
    o.setTag(tag);
  }
  if (j.contains("layer")) {
    const json& l = j["layer"];
    // Starting at -1 lets the range check below also refuse a value that is neither a string nor
    // an integer.
    int layer = -1;
    if (l.is_string())
      layer = project.layerIndex(l.get<std::string>());
    else if (l.is_number_integer())
      layer = l.get<int>();
    if (layer < 0 || layer > 31) fail(pointer + "/layer", "unknown layer " + l.dump());
    o.setLayer(layer);
  }
  // A FieldError from any of the three placement keys is reported at the object's pointer, not at
  // the single key.
  try {
    Transform& t = o.transform();
    if (j.contains("position")) {
      Vec3 p;
      FieldTraits<Vec3>::read(j["position"], p, *this);
      t.setLocalPosition(p);
    }
    if (j.contains("rotation")) {
      const json& r = j["rotation"];
      if (r.is_number()) {
        // A plain number is a turn about the z axis; anything else is read as Euler angles.
        t.setLocalRotation(Quat::axisAngle({0, 0, 1}, finiteFloat(r)));
      } else {
        Vec3 e;
        FieldTraits<Vec3>::read(r, e, *this);
        t.setLocalEulerAngles(e);
      }
    }
    if (j.contains("scale")) {
      const json& s = j["scale"];
      // 2 gives (2, 2, 2), [2, 3] gives (2, 3, 1) with z left unscaled, and other forms are read
      // as a Vec3.
      Vec3 v{1, 1, 1};
      if (s.is_number())
        v = Vec3{1, 1, 1} * finiteFloat(s);
      else if (s.is_array() && s.size() == 2) {
        Vec2 xy;
        FieldTraits<Vec2>::read(s, xy, *this);
        v = {xy.x, xy.y, 1};
      } else
        FieldTraits<Vec3>::read(s, v, *this);
      t.setLocalScale(v);
    }
  } catch (const FieldError& e) {
    fail(pointer, e.what());
  }

  // 3. Components, then children, then overrides of a template's fields.
  if (j.contains("components")) {
    const json& list = j["components"];
    if (!list.is_array()) fail(pointer + "/components", "expected an array");
    for (std::size_t i = 0; i < list.size(); ++i)
      readComponent(o, list[i], pointer + "/components/" + std::to_string(i));
  }
  if (j.contains("children")) {
    const json& list = j["children"];
    if (!list.is_array()) fail(pointer + "/children", "expected an array");
    // Children bypass build(), so they enter neither list of roots; paths reach them through the
    // root above them.
    for (std::size_t i = 0; i < list.size(); ++i)
      buildObject(list[i], pointer + "/children/" + std::to_string(i), &o.transform());
  }
  // Applied after the component list, so an override can reach components from the template as
  // well as those just added.
  if (j.contains("set")) applySets(o, j["set"], pointer + "/set");

  // 4. The active flag last, so that building under an inactive flag runs nothing.
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) fail(pointer + "/active", "expected true or false");
    // Hooks run later, for the whole file at once; set the flags without them.
    const bool active = j["active"].get<bool>();
    if (!active) o.m_activeSelf = false;
    if (!active) {
      // The list is dropped unread, since no hook runs at this stage. An object without a parent
      // is treated as standing under an active one.
      std::vector<SceneObject*> ignored;
      o.refreshActive(
          !o.transform().parent() || o.transform().parent()->object().activeInHierarchy(), ignored);
    }
  }
  return o;
}

void ObjectBuilder::readComponent(SceneObject& o, const json& c, const std::string& pointer) {
  if (!c.is_object()) fail(pointer, "expected a component description");
  for (const auto& [key, value] : c.items())
    if (!kComponentKeys.contains(key))
      fail(pointer + "/" + escapePointer(key), "unknown key '" + key + "'");
  if (!c.contains("type") || !c["type"].is_string())
    fail(pointer + "/type", "expected a component type name");
  const std::string type = c["type"].get<std::string>();
  const TypeInfo* info = Registry::find(type);
  if (!info) fail(pointer + "/type", "unknown component '" + type + "'");
  // Attached before its fields are read, because each field reader writes straight into the
  // component.
  Component& comp = o.addComponentQuiet(*info);
  if (c.contains("enabled")) {
    if (!c["enabled"].is_boolean()) fail(pointer + "/enabled", "expected true or false");
    comp.m_enabled = c["enabled"].get<bool>();
  }
  if (!c.contains("fields")) return;
  const json& fields = c["fields"];
  if (!fields.is_object()) fail(pointer + "/fields", "expected an object of field values");
  for (const auto& [name, value] : fields.items()) {
    const std::string at = pointer + "/fields/" + escapePointer(name);
    const FieldInfo* f = info->field(name);
    if (!f) fail(at, "unknown field '" + name + "' of " + type);
    // resolveObject is not told where a reference stands and takes the place from m_pointer, so
    // this must be set before each read.
    m_pointer = at;
    try {
      f->read(comp, value, *this);
    } catch (const FieldError& e) {
      fail(at, std::string(e.what()) + " for " + f->kind + " field '" + name + "'");
    } catch (const json::exception& e) {
      // Library errors are caught while the field's pointer is still known; left to readingJson,
      // they would be reported without a place.
      fail(at, std::string("bad value for field '") + name + "': " + e.what());
    }
  }
}

void ObjectBuilder::applySets(SceneObject& o, const json& sets, const std::string& pointer) {
  if (!sets.is_object()) fail(pointer, "expected an object of \"component.field\": value");
  for (const auto& [key, value] : sets.items()) {
    const std::string at = pointer + "/" + escapePointer(key);
    // Splits at the first dot: "BoxCollider.size" gives component "BoxCollider" and field "size".
    // Any later dot stays in the field name.
    const std::size_t dot = key.find('.');
    if (dot == std::string::npos) fail(at, "expected \"component.field\"");
    Component* c = o.getComponent(std::string_view(key).substr(0, dot));
    if (!c) fail(at, "the object has no component " + key.substr(0, dot));
    const FieldInfo* f = c->type()->field(std::string_view(key).substr(dot + 1));
    if (!f) fail(at, "unknown field '" + key.substr(dot + 1) + "'");
    m_pointer = at;
    try {
      f->read(*c, value, *this);
    } catch (const FieldError& e) {
      fail(at, e.what());
    }
  }
}

// The first match wins, so a name inside a template instance hides the same name outside it. Null
// means nothing was found, and finish() decides whether that is an error.
SceneObject* ObjectBuilder::lookup(const json& ref, const Scope* scope) const {
  for (const Scope* at = scope; at; at = at->parent.get()) {
    if (ref.is_string()) {
      const std::string path = ref.get<std::string>();
      // For "Ship/Gun" the slash is at 4, so `first` is "Ship" and the search below the root is
      // for "Gun". Without a slash substr takes the whole path and the root itself is the answer.
      const std::size_t slash = path.find('/');
      const std::string first = path.substr(0, slash);
      for (SceneObject* root : at->roots) {
        if (root->name() != first) continue;
        if (slash == std::string::npos) return root;
        // A root with the right name but without the rest of the path does not end the search,
        // since another root may share the name.
        if (Transform* t = root->transform().find(std::string_view(path).substr(slash + 1)))
          return &t->object();
      }
    } else if (ref.contains("id") && ref["id"].is_string()) {
      auto it = at->ids.find(ref["id"].get<std::string>());
      if (it != at->ids.end()) return it->second;
    } else if (ref.contains("uid") && ref["uid"].is_number_unsigned()) {
      auto it = at->uids.find(ref["uid"].get<std::uint64_t>());
      if (it != at->uids.end()) return it->second;
    }
  }
  // Beyond the scopes only paths and uids are searched. An id exists only in scopes, so one that
  // none of them holds ends in null.
  Engine& e = m_scene.engine();
  if (ref.is_string()) {
    const std::string path = ref.get<std::string>();
    if (SceneObject* o = m_scene.findPath(path)) return o;
    return e.findPath(path);
  }
  if (ref.contains("uid") && ref["uid"].is_number_unsigned()) {
    const std::uint64_t uid = ref["uid"].get<std::uint64_t>();
    if (SceneObject* o = m_scene.findByUid(uid)) return o;
    if (SceneObject* o = e.activeScene().findByUid(uid)) return o;
    return e.persistentScene().findByUid(uid);
  }
  return nullptr;
}

// Only queues the reference, because its target may be described later in the file. The scope is
// stored with it, since m_scope may have changed by the time finish() runs.
void ObjectBuilder::resolveObject(const json& ref, std::function<void(SceneObject&)> assign) {
  const bool shaped =
      ref.is_string() || (ref.is_object() && (ref.contains("id") || ref.contains("uid")));
  if (!shaped) throw FieldError("expected a reference: an object path, {\"id\": ...} or null");
  m_pending.push_back({ref, std::move(assign), m_pointer, m_scope});
}

void ObjectBuilder::finish() {
  // Moved out first, so the queue is empty even if a reference throws midway, and an assign
  // callback cannot change the list being walked.
  std::vector<Pending> pending = std::move(m_pending);
  m_pending.clear();
  for (Pending& p : pending) {
    SceneObject* o = lookup(p.ref, p.scope.get());
    // The field keeps the value it had. A target that is found is still assigned in lenient mode,
    // and an error from that is still reported.
    if (!o && m_lenient) continue;
    // Thrown directly and not through fail(), which would name the current scope's file instead of
    // the one holding the reference.
    if (!o)
      throw LoadError(p.scope->file, p.pointer,
                      "reference " + p.ref.dump() + " points to no object");
    try {
      p.assign(*o);
    } catch (const FieldError& e) {
      throw LoadError(p.scope->file, p.pointer, e.what());
    }
  }
}

void ObjectBuilder::discard() {
  for (SceneObject* root : m_roots)
    m_scene.release(*root);
  m_roots.clear();
}

int ObjectBuilder::layerIndex(const std::string& name) const {
  return m_scene.engine().project().layerIndex(name);
}

Engine* ObjectBuilder::engine() const { return &m_scene.engine(); }

TemplateRef ObjectBuilder::storedTemplate(const std::string& name) {
  // The scene file's own template wins over a stored one of the same name. The reference also gets
  // the whole set, so a later copy can resolve the template names used inside it.
  if (m_sceneTemplates) {
    auto it = m_sceneTemplates->byName.find(name);
    if (it != m_sceneTemplates->byName.end())
      return TemplateRef::stored(name, it->second, m_sceneTemplates);
  }
  try {
    return m_scene.engine().templates().get(name);
  } catch (const LoadError& e) {
    // Turned into a FieldError so that the caller adds the place where the template was named; the
    // original message stays inside.
    throw FieldError(std::string("template '") + name + "' cannot be used: " + e.what());
  }
}

std::unique_ptr<Scene> readSceneFile(Engine& engine, const std::filesystem::path& file,
                                     std::string name, int buildIndex) {
  const std::string fileName = file.string();
  const json j = readJsonFile(file);
  return readingJson(fileName, [&] {
    if (!j.is_object()) throw LoadError(fileName, "/", "expected a scene object");
    for (const auto& [key, value] : j.items())
      if (!kSceneKeys.contains(key))
        throw LoadError(fileName, "/" + escapePointer(key), "unknown key '" + key + "'");

    // The templates are gathered before any object is built, because an object may name any of
    // them. Each gets its own shared copy, which does not depend on `j`.
    auto templates = std::make_shared<SceneTemplates>();
    templates->file = fileName;
    if (j.contains("templates")) {
      if (!j["templates"].is_object())
        throw LoadError(fileName, "/templates", "expected an object of named templates");
      for (const auto& [key, value] : j["templates"].items())
        templates->byName[key] = std::make_shared<const json>(value);
    }
    // Owned by this lambda until it returns, so a throw below destroys the scene with all that was
    // built in it.
    auto scene = std::make_unique<Scene>(engine, std::move(name), buildIndex);
    ObjectBuilder builder(*scene, fileName, templates);
    if (j.contains("objects")) {
      const json& objects = j["objects"];
      if (!objects.is_array()) throw LoadError(fileName, "/objects", "expected an array");
      for (std::size_t i = 0; i < objects.size(); ++i)
        builder.build(objects[i], "/objects/" + std::to_string(i));
    }
    // One builder serves the whole list, so references between top-level objects resolve here in
    // either direction.
    builder.finish();
    // The scene's own templates must build too, even if nothing refers to them yet.
    for (const auto& [key, value] : templates->byName) {
      // Built apart so that the check adds nothing to the real scene. It is declared before
      // `check`, which refers to it and must be destroyed first.
      Scene scratch(engine, "check");
      ObjectBuilder check(scratch, fileName, templates);
      check.setLenient(true);
      check.build(*value, "/templates/" + escapePointer(key));
      check.finish();
    }
    return scene;
  });
}

} // namespace gf
