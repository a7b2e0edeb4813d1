/*
 * Turns a scene name, file path or build index into a request, and a request into the active
 * scene. Requests made during a frame only fill m_pending, where a later one replaces an earlier
 * one; performPendingLoad and loadNow both end in load. The new scene is read completely before
 * the old one is given up, so a LoadError leaves the current scene in place.
 */
#include "engine/core/scene_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/load_error.hpp"
#include "engine/core/log.hpp"
#include "engine/io/scene_loader.hpp"

namespace gf {

std::optional<SceneManager::Request> SceneManager::resolve(const std::string& nameOrPath) const {
  const Project& p = m_engine.project();
  const int index = p.sceneIndex(nameOrPath);
  if (index >= 0) return Request{p.scenes()[index].path, nameOrPath, index};
  // The size check rules out a bare ".json", which has no file name before the extension.
  if (nameOrPath.size() > 5 && nameOrPath.ends_with(".json")) {
    const std::filesystem::path path = std::filesystem::absolute(nameOrPath);
    // A file of the build list keeps its name and index.
    for (std::size_t i = 0; i < p.scenes().size(); ++i) {
      std::error_code ec;
      // With an error code, equivalent returns false for a listed file that does not exist instead
      // of throwing.
      if (std::filesystem::equivalent(p.scenes()[i].path, path, ec))
        return Request{path, p.scenes()[i].name, static_cast<int>(i)};
    }
    // "levels/cave.json" outside the build list becomes a scene named "cave" with index -1.
    return Request{path, path.stem().string(), -1};
  }
  return std::nullopt;
}

void SceneManager::loadScene(const std::string& name) {
  const int index = m_engine.project().sceneIndex(name);
  if (index < 0) {
    Log::error("Scene '" + name + "' is not in the build list; the current scene stays");
    return;
  }
  m_pending = Request{m_engine.project().scenes()[index].path, name, index};
}

void SceneManager::loadScene(int buildIndex) {
  const auto& list = m_engine.project().scenes();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log::error("Scene with build index " + std::to_string(buildIndex) +
               " is not in the build list; the current scene stays");
    return;
  }
  m_pending = Request{list[buildIndex].path, list[buildIndex].name, buildIndex};
}

void SceneManager::loadSceneFile(const std::filesystem::path& path) {
  if (auto r = resolve(path.string())) m_pending = *r;
}

void SceneManager::reloadActiveScene() {
  const Scene& active = activeScene();
  // m_active is used only if it still describes the active scene; otherwise the build index
  // decides.
  if (m_active && m_active->name == active.name() && m_active->buildIndex == active.buildIndex())
    m_pending = *m_active;
  else
    loadScene(active.buildIndex());
}

bool SceneManager::loadNow(const std::string& nameOrPath) {
  const auto r = resolve(nameOrPath);
  if (!r) {
    Log::error("Scene '" + nameOrPath + "' is neither in the build list nor a .json file");
    return false;
  }
  return load(*r);
}

void SceneManager::performPendingLoad() {
  if (!m_pending) return;
  const Request r = *m_pending;
  // Reset before loading, because hooks run by load may request another scene, and that request
  // must survive.
  m_pending.reset();
  load(r);
}

bool SceneManager::load(const Request& r) {
  std::unique_ptr<Scene> scene;
  try {
    scene = readSceneFile(m_engine, r.path, r.name, r.buildIndex);
  } catch (const LoadError& e) {
    Log::error(std::string("Cannot load scene '") + r.name + "': " + e.what());
    return false;
  }
  Scene& loaded = *scene;
  m_engine.setActiveScene(std::move(scene));
  m_active = r;
  // The scene is active by now, so creation hooks that ask for the active scene get this one. The
  // roots are copied because those hooks may add or remove some.
  std::vector<Transform*> roots = loaded.rootTransforms();
  for (Transform* root : roots)
    loaded.activateLoaded(root->object());
  m_engine.notifySceneLoaded(loaded);
  return true;
}

Scene& SceneManager::activeScene() const { return m_engine.activeScene(); }
const std::string& SceneManager::activeSceneName() const { return m_engine.activeScene().name(); }
int SceneManager::activeSceneBuildIndex() const { return m_engine.activeScene().buildIndex(); }
int SceneManager::buildIndexOf(const std::string& name) const {
  return m_engine.project().sceneIndex(name);
}
int SceneManager::sceneCount() const {
  return static_cast<int>(m_engine.project().scenes().size());
}

} // namespace gf
