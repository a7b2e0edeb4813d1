#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/registry.hpp"

namespace gf {

class Engine;
class Scene;

/// Deepest nesting of objects: children, and objects made from templates inside templates. The
/// loader refuses deeper files with the place of the object that goes too deep.
inline constexpr int kMaxObjectDepth = 256;

/// Reads a scene file (docs/scene-format.md) into a new scene: every object, component and field
/// is created and set, references are resolved, and no hook has run yet. Throws `LoadError`
/// naming the file, the JSON pointer and what was expected; nothing of a bad file survives.
std::unique_ptr<Scene> readSceneFile(Engine& engine, const std::filesystem::path& file,
                                     std::string name, int buildIndex);

/// Builds objects from their JSON description into a scene: the scene loader, templates and
/// copies of live objects all go through it. References are resolved among the objects built
/// here first, then in the scene (and the persistent scene).
class ObjectBuilder : public LoadContext {
public:
  /// `file` names the source in messages; `sceneTemplates` are the scene file's own templates.
  ObjectBuilder(Scene& scene, std::string file,
                std::shared_ptr<const SceneTemplates> sceneTemplates = nullptr);

  /// References that name nothing are skipped instead of refused (checking a template without
  /// the scene it will be used in).
  void setLenient(bool lenient) { m_lenient = lenient; }

  /// Creates the object described by `j` (at JSON pointer `pointer`) and its children under
  /// `parent`, with fields set but references still pending. Throws `LoadError`.
  SceneObject& build(const json& j, const std::string& pointer, Transform* parent = nullptr);
  /// Resolves the pending references. Throws `LoadError`.
  void finish();
  /// Takes the built roots out of the scene again, without hooks (after an error).
  void discard();
  const std::vector<SceneObject*>& roots() const { return m_roots; }

  void resolveObject(const json& ref, std::function<void(SceneObject&)> assign) override;
  int layerIndex(const std::string& name) const override;
  TemplateRef storedTemplate(const std::string& name) override;
  Engine* engine() const override;

private:
  /// Where names resolve: the objects of one file or one template instance, then the
  /// enclosing scope, then the scene.
  struct Scope {
    std::string file;
    std::vector<SceneObject*> roots;
    std::map<std::string, SceneObject*> ids;
    std::map<std::uint64_t, SceneObject*> uids; // uid in the source -> object built here
    std::shared_ptr<Scope> parent;
  };
  struct Pending {
    json ref;
    std::function<void(SceneObject&)> assign;
    std::string pointer;
    std::shared_ptr<Scope> scope;
  };
  SceneObject* lookup(const json& ref, const Scope* scope) const;
  SceneObject& buildObject(const json& j, const std::string& pointer, Transform* parent);
  void readComponent(SceneObject& o, const json& c, const std::string& pointer);
  void applySets(SceneObject& o, const json& sets, const std::string& pointer);
  [[noreturn]] void fail(const std::string& pointer, const std::string& message) const;

  Scene& m_scene;
  std::shared_ptr<const SceneTemplates> m_sceneTemplates;
  bool m_lenient = false;
  int m_depth = 0; // objects being built, outermost first
  std::string m_pointer;
  std::vector<Pending> m_pending;
  std::vector<SceneObject*> m_roots;
  std::shared_ptr<Scope> m_scope;
};

} // namespace gf
