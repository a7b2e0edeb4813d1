#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.hpp"
#include "engine/core/template_ref.hpp"

namespace gf {

class Engine;
class Scene;
class SceneObject;
class Transform;

/// The stored templates under content/templates/, read and checked once each.
class TemplateStore {
public:
  explicit TemplateStore(Engine& engine) : m_engine(engine) {}

  /// The template `name` (content/templates/<name>.json). Throws `LoadError` when the file is
  /// missing or does not build.
  TemplateRef get(const std::string& name);
  /// The file that holds the template `name`.
  std::string fileOf(const std::string& name) const;

private:
  Engine& m_engine;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> m_loaded;
};

/// Creates a copy of `tmpl` in `scene` at `position` and `rotation` (world), under `parent` when
/// given; its components get their creation hooks at once. Throws `LoadError` when the template
/// does not build in this scene (a reference that points nowhere).
SceneObject& instantiate(Scene& scene, const TemplateRef& tmpl, Vec3 position, Quat rotation,
                         Transform* parent = nullptr);
/// Creates a copy exactly as stored (a live object: at its current placement).
SceneObject& instantiate(Scene& scene, const TemplateRef& tmpl, Transform* parent = nullptr);

/// The JSON description of `object` and its descendants, as the dump writes it. With `exact`,
/// references are uids (so a copy can re-point them), else object paths.
nlohmann::json describeObject(const SceneObject& object, bool exact);
/// The whole engine state: the active scene and the persistent one.
nlohmann::json dumpScenes(Engine& engine);

} // namespace gf
