#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace gf {

class Engine;
class Scene;

/// Loads scenes from the project's build list (index 0 is the start scene) or from a file.
/// Loads requested during a frame take effect at its end; unknown names and indices are logged
/// and the current scene stays.
class SceneManager {
public:
  explicit SceneManager(Engine& engine) : m_engine(engine) {}

  /// Requests the scene named `name` in the build list.
  void loadScene(const std::string& name);
  /// Requests the scene at `buildIndex` of the build list.
  void loadScene(int buildIndex);
  /// Requests the scene file `path` (a scene outside the build list has build index -1, unless
  /// the build list names that file).
  void loadSceneFile(const std::filesystem::path& path);
  /// Requests the active scene again, from the file it was loaded from: also a scene outside
  /// the build list.
  void reloadActiveScene();

  /// Loads a scene at once (start-up, tests). Returns false and logs the reason on failure; the
  /// current scene is then kept.
  bool loadNow(const std::string& nameOrPath);

  Scene& activeScene() const;
  const std::string& activeSceneName() const;
  int activeSceneBuildIndex() const;
  /// Number of scenes in the build list.
  int sceneCount() const;
  /// The build index of the scene named `name`, or -1 when the build list lacks it.
  int buildIndexOf(const std::string& name) const;
  bool loadPending() const { return m_pending.has_value(); }

  /// Carries out a requested load (the engine calls this at the end of a frame).
  void performPendingLoad();

private:
  struct Request {
    std::filesystem::path path;
    std::string name;
    int buildIndex = -1;
  };
  bool load(const Request& r);
  std::optional<Request> resolve(const std::string& nameOrPath) const;

  Engine& m_engine;
  std::optional<Request> m_pending;
  /// How the active scene was loaded, for a reload.
  std::optional<Request> m_active;
};

} // namespace gf
