/*
 * Loads stored templates by name and places copies of templates or live objects in a scene. A
 * stored template is read once, test-built in a scratch scene and cached; a live object is first
 * described as JSON, so both kinds take the same path through ObjectBuilder. A copy has its fields
 * set and its references resolved before activateLoaded gets it. The same description also serves
 * the dump of the engine state.
 */
#include "engine/io/template_store.hpp"

#include "engine/core/engine.hpp"
#include "engine/io/json_cursor.hpp"
#include "engine/io/json_file.hpp"
#include "engine/io/scene_loader.hpp"

namespace gf {

std::string TemplateStore::fileOf(const std::string& name) const {
  return (m_engine.project().contentDir() / "templates" / (name + ".json")).string();
}

TemplateRef TemplateStore::get(const std::string& name) {
  auto it = m_loaded.find(name);
  if (it != m_loaded.end()) return TemplateRef::stored(name, it->second);
  // A name such as "enemies/bat" passes; ".." and a leading slash are refused before any file is
  // read. Cached names skip this, having passed it when they were loaded.
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
    throw LoadError(fileOf(name), "", "a template name is a path below content/templates");
  auto data = std::make_shared<const nlohmann::json>(readJsonFile(fileOf(name)));
  // Cached before the check, so that a template naming itself (a shot that fires shots) ends.
  m_loaded[name] = data;
  try {
    Scene scratch(m_engine, "check");
    ObjectBuilder check(scratch, fileOf(name));
    check.setLenient(true);
    check.build(*data, "");
    check.finish();
  } catch (...) {
    // Without this the next call would find the failed template in the cache and hand it out; now
    // it reads the file and reports the error again.
    m_loaded.erase(name);
    throw;
  }
  return TemplateRef::stored(name, data);
}

namespace {

SceneObject& buildCopy(Scene& scene, const TemplateRef& tmpl, Transform* parent) {
  if (!tmpl) throw LoadError("template", "", "the template is not set or was destroyed");
  const bool stored = tmpl.data() != nullptr;
  // If the source has uid 7 and its child refers to it, the builder records 7 for the new object,
  // so the child's copy points to the copy and not to the source.
  const nlohmann::json data = stored ? *tmpl.data() : describeObject(*tmpl.object(), true);
  // A scene file's own template is named in messages by its place in that file.
  const SceneTemplates* local = tmpl.sceneTemplates().get();
  const std::string file = !stored ? "copy of " + tmpl.object()->path()
                           : local ? local->file
                                   : scene.engine().templates().fileOf(tmpl.name());
  const std::string pointer = local ? "/templates/" + escapePointer(tmpl.name()) : "";
  ObjectBuilder builder(scene, file, tmpl.sceneTemplates());
  try {
    SceneObject& o = builder.build(data, pointer, parent);
    builder.finish();
    return o;
  } catch (...) {
    builder.discard();
    throw;
  }
}

} // namespace

SceneObject& instantiate(Scene& scene, const TemplateRef& tmpl, Vec3 position, Quat rotation,
                         Transform* parent) {
  SceneObject& o = buildCopy(scene, tmpl, parent);
  // Placed before activateLoaded, so creation hooks see the final position and rotation. Both
  // replace what the template stored, while its scale stays.
  o.transform().setPosition(position);
  o.transform().setRotation(rotation);
  scene.activateLoaded(o);
  return o;
}

SceneObject& instantiate(Scene& scene, const TemplateRef& tmpl, Transform* parent) {
  SceneObject& o = buildCopy(scene, tmpl, parent);
  scene.activateLoaded(o);
  return o;
}

nlohmann::json describeObject(const SceneObject& object, bool exact) {
  DumpContext ctx(exact);
  const Transform& t = object.transform();
  // Local values, because buildObject reads these keys back through the setLocal functions; world
  // values would apply the parent's placement twice.
  const Vec3 p = t.localPosition(), r = t.localEulerAngles(), s = t.localScale();
  nlohmann::json j = {{"name", object.name()},         {"uid", object.uid()},
                      {"tag", object.tag()},           {"layer", object.layer()},
                      {"active", object.activeSelf()}, {"position", {p.x, p.y, p.z}},
                      {"rotation", {r.x, r.y, r.z}},   {"scale", {s.x, s.y, s.z}}};
  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : object.components()) {
    nlohmann::json fields = nlohmann::json::object();
    // A component without type information is still listed, with an empty "fields" object.
    if (c->type())
      for (const FieldInfo& f : c->type()->fields)
        fields[f.name] = f.write(*c, ctx);
    components.push_back(
        {{"type", std::string(c->typeName())}, {"enabled", c->enabled()}, {"fields", fields}});
  }
  j["components"] = components;
  nlohmann::json children = nlohmann::json::array();
  for (const Transform* c : t.children())
    children.push_back(describeObject(c->object(), exact));
  j["children"] = children;
  return j;
}

nlohmann::json dumpScenes(Engine& engine) {
  auto objects = [](Scene& s) {
    nlohmann::json list = nlohmann::json::array();
    for (const Transform* r : s.rootTransforms())
      list.push_back(describeObject(r->object(), false));
    return list;
  };
  const Time& time = engine.time();
  return {
      {"scene",
       {{"name", engine.activeScene().name()}, {"buildIndex", engine.activeScene().buildIndex()}}},
      {"time", {{"frame", time.frameCount()}, {"time", time.time()}, {"scale", time.timeScale()}}},
      {"objects", objects(engine.activeScene())},
      {"persistent", objects(engine.persistentScene())}};
}

} // namespace gf
