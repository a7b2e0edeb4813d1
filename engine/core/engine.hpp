#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/prefs.hpp"
#include "engine/core/project.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"

namespace gf {

class Engine;
class TemplateStore;

/// An engine subsystem that takes part in the frame (physics, rendering, audio, UI, animation).
/// Every hook is empty by default; modules run in the order they were added.
class EngineModule {
public:
  virtual ~EngineModule() = default;
  /// Step 1: gather this frame's raw input (window events) into `engine.input()`.
  virtual void pollEvents(Engine&) {}
  /// Step 2: pointer events and input-action notifications.
  virtual void deliverEvents(Engine&) {}
  /// Step 3, for each physics step of each scene, after its `onFixedStep` hooks.
  virtual void physicsStep(Scene&) {}
  /// Step 6: animation controllers.
  virtual void animate(Engine&) {}
  /// Step 7: the camera rig and the shaker.
  virtual void placeView(Engine&) {}
  /// Step 8: drawing (the module decides whether a frame is due).
  virtual void render(Engine&) {}
  /// After step 9 (destructions and scene loads).
  virtual void endFrame(Engine&) {}
  /// A scene was loaded and its creation hooks ran.
  virtual void sceneLoaded(Engine&, Scene&) {}
};

struct EngineOptions {
  /// Folder with project.json and the content; empty: an empty project (tests).
  std::filesystem::path contentDir;
  /// The preferences file; empty: an in-memory store.
  std::filesystem::path prefsPath;
  std::uint64_t seed = 1;
  bool headless = true;
};

/// One running game: the clock, the input, the saved progress, the scenes and the modules.
/// Frames are run by the caller (the window loop or the headless runner) through `runFrame`.
class Engine {
public:
  explicit Engine(EngineOptions options = {});
  /// Project given in code (tests).
  Engine(Project project, EngineOptions options = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  Time& time() { return m_time; }
  Input& input() { return m_input; }
  Prefs& prefs() { return *m_prefs; }
  Random& random() { return m_random; }
  SceneManager& scenes() { return m_scenes; }
  const Project& project() const { return m_project; }
  TemplateStore& templates() { return *m_templates; }
  const EngineOptions& options() const { return m_options; }
  bool headless() const { return m_options.headless; }

  /// The scene being played.
  Scene& activeScene() { return *m_active; }
  /// The scene that holds objects kept across scene loads.
  Scene& persistentScene() { return *m_persistent; }
  /// Replaces the active scene (the scene manager uses this); the old one is destroyed first.
  /// The random numbers and the physics steps start over with it.
  void setActiveScene(std::unique_ptr<Scene> scene);
  /// Moves `object`'s root to the persistent scene, so it survives scene loads.
  void keepAcrossLoads(SceneObject& object);

  /// Runs one frame of `unscaledDt` seconds (clamped to `Time::kMaxFrameTime`).
  void runFrame(float unscaledDt);

  // Finding across the active and the persistent scene.
  SceneObject* find(std::string_view name) const;
  SceneObject* findPath(std::string_view path) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  template <class T> T* findObjectOfType(bool includeInactive = false) const {
    if (T* t = m_active->findObjectOfType<T>(includeInactive)) return t;
    return m_persistent->findObjectOfType<T>(includeInactive);
  }
  template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out = m_active->findObjectsOfType<T>(includeInactive);
    for (T* t : m_persistent->findObjectsOfType<T>(includeInactive))
      out.push_back(t);
    return out;
  }

  template <class M> M* module() const {
    for (const auto& m : m_modules)
      if (auto* t = dynamic_cast<M*>(m.get())) return t;
    return nullptr;
  }
  template <class M, class... Args> M& addModule(Args&&... args) {
    auto m = std::make_unique<M>(std::forward<Args>(args)...);
    M& ref = *m;
    m_modules.push_back(std::move(m));
    return ref;
  }
  const std::vector<std::unique_ptr<EngineModule>>& modules() const { return m_modules; }

  /// Asks the application to end after this frame (saved progress is committed).
  void quit() { m_quitRequested = true; }
  bool quitRequested() const { return m_quitRequested; }

  std::uint64_t nextUid() { return m_nextUid++; }
  void notifySceneLoaded(Scene& scene);

private:
  template <class Fn> void forEachScene(Fn&& fn) {
    fn(*m_active);
    fn(*m_persistent);
  }

  EngineOptions m_options;
  Project m_project;
  Time m_time;
  Input m_input;
  std::unique_ptr<Prefs> m_prefs;
  Random m_random;
  std::unique_ptr<TemplateStore> m_templates;
  std::uint64_t m_nextUid = 1;
  std::vector<std::unique_ptr<EngineModule>> m_modules;
  std::unique_ptr<Scene> m_persistent;
  std::unique_ptr<Scene> m_active;
  SceneManager m_scenes;
  bool m_quitRequested = false;
};

} // namespace gf
