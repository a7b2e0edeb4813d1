#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ref.hpp"

namespace gf {

class SceneObject;

/// A field that names an object template: a stored object (a file under content/templates/, or
/// one of the scene file's own templates) or a live object of the scene to copy.
class TemplateRef {
public:
  TemplateRef() = default;
  static TemplateRef stored(std::string name, std::shared_ptr<const nlohmann::json> data) {
    TemplateRef t;
    t.m_name = std::move(name);
    t.m_data = std::move(data);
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

private:
  std::string m_name;
  std::shared_ptr<const nlohmann::json> m_data;
  Ref<SceneObject> m_object;
};

} // namespace gf
