#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ref.hpp"

namespace gf {

class SceneObject;

/// The templates a scene file holds. Every reference to one of them shares this, so names inside
/// a copy made at run time still resolve among the file's templates.
struct SceneTemplates {
  std::string file;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> byName;
};

/// A field that names an object template: a stored object (a file under content/templates/, or
/// one of the scene file's own templates) or a live object of the scene to copy.
class TemplateRef {
public:
  TemplateRef() = default;
  /// A stored template; `scene` is the scene file it belongs to, null for content/templates/.
  static TemplateRef stored(std::string name, std::shared_ptr<const nlohmann::json> data,
                            std::shared_ptr<const SceneTemplates> scene = nullptr) {
    TemplateRef t;
    t.m_name = std::move(name);
    t.m_data = std::move(data);
    t.m_scene = std::move(scene);
    return t;
  }
  static TemplateRef live(SceneObject& object) {
    TemplateRef t;
    t.m_object = Ref<SceneObject>(object);
    return t;
  }

  /// True when there is something to instantiate.
  explicit operator bool() const { return m_data != nullptr || m_object.get() != nullptr; }
  const std::string& name() const { return m_name; }
  /// The stored object's JSON, or nullptr for a live template.
  const nlohmann::json* data() const { return m_data.get(); }
  SceneObject* object() const { return m_object.get(); }
  /// The scene file holding this stored template, or null.
  const std::shared_ptr<const SceneTemplates>& sceneTemplates() const { return m_scene; }

private:
  std::string m_name;
  std::shared_ptr<const nlohmann::json> m_data;
  std::shared_ptr<const SceneTemplates> m_scene;
  Ref<SceneObject> m_object;
};

} // namespace gf
