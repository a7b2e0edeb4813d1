#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gf {

/// content/project.json: the game's name, the scene build list, tags, layer names and the
/// settings that engine subsystems read from their own sections (physics, input).
class Project {
public:
  struct SceneEntry {
    std::string name;
    std::filesystem::path path; // absolute
  };

  /// A project with no scenes, the tag "Untagged" and the layer "Default" (for tests).
  Project();
  /// Loads `contentDir`/project.json; throws `LoadError` naming the file and the place.
  static Project load(const std::filesystem::path& contentDir);

  const std::string& name() const { return m_name; }
  const std::filesystem::path& contentDir() const { return m_contentDir; }
  const std::vector<SceneEntry>& scenes() const { return m_scenes; }
  /// Build index of the scene named `name`, or -1.
  int sceneIndex(std::string_view name) const;
  bool hasTag(std::string_view tag) const;
  const std::vector<std::string>& tags() const { return m_tags; }
  /// Layer number of `name`, or -1.
  int layerIndex(std::string_view name) const;
  const std::string& layerName(int layer) const;
  /// The whole file, for subsystems that read their own sections.
  const nlohmann::json& raw() const { return m_raw; }

  // For tests that build a project in code.
  void addScene(std::string name, std::filesystem::path path);
  /// Takes the scene `name` out of the build list; the scenes after it move up one index.
  void removeScene(std::string_view name);
  void addTag(std::string tag);
  void setLayerName(int layer, std::string name);
  void setRaw(nlohmann::json raw) { m_raw = std::move(raw); }
  void setContentDir(std::filesystem::path dir) { m_contentDir = std::move(dir); }

private:
  std::string m_name = "Gladefall";
  std::filesystem::path m_contentDir;
  std::vector<SceneEntry> m_scenes;
  std::vector<std::string> m_tags;
  std::array<std::string, 32> m_layers;
  nlohmann::json m_raw = nlohmann::json::object();
};

} // namespace gf
