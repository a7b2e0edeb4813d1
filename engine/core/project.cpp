/*
 * Reads project.json into scenes, tags and layer names, and answers lookups on them by name or
 * number. Loading checks each section it reads before storing it and throws a LoadError with the
 * JSON pointer of the first bad entry, so a caller never receives a half-filled project. Sections
 * that are absent keep the constructor's defaults. The same add and set methods serve both the
 * loader and code that builds a project by hand.
 */
#include "engine/core/project.hpp"

#include <algorithm>

#include "engine/core/load_error.hpp"
#include "engine/io/json_file.hpp"

namespace gf {

// load starts from this state too, so "Untagged" stays the first tag whatever the file lists,
// while layer 0 can be renamed.
Project::Project() {
  m_tags = {"Untagged"};
  m_layers[0] = "Default";
}

Project Project::load(const std::filesystem::path& contentDir) {
  const std::filesystem::path file = contentDir / "project.json";
  const std::string name = file.string();
  Project p;
  p.m_contentDir = contentDir;
  // The whole document is kept so that raw() can offer sections that are not interpreted here.
  p.m_raw = readJsonFile(file);
  const nlohmann::json& j = p.m_raw;
  if (!j.is_object()) throw LoadError(name, "", "expected a JSON object");
  if (j.contains("name")) {
    if (!j["name"].is_string()) throw LoadError(name, "/name", "expected a string");
    p.m_name = j["name"].get<std::string>();
  }
  if (j.contains("scenes")) {
    const nlohmann::json& scenes = j["scenes"];
    if (!scenes.is_array()) throw LoadError(name, "/scenes", "expected an array");
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      const nlohmann::json& s = scenes[i];
      const std::string at = "/scenes/" + std::to_string(i);
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
          !s.contains("path") || !s["path"].is_string())
        throw LoadError(name, at, "expected {\"name\": ..., \"path\": ...}");
      const std::string sceneName = s["name"].get<std::string>();
      // Lookup by name returns the first match, so a second scene of the same name could not be
      // reached. addScene itself does not check this.
      if (p.sceneIndex(sceneName) >= 0)
        throw LoadError(name, at + "/name", "duplicate scene name '" + sceneName + "'");
      // Scenes are appended in file order, and that position is the build index.
      p.addScene(sceneName, contentDir / s["path"].get<std::string>());
    }
  }
  if (j.contains("tags")) {
    if (!j["tags"].is_array()) throw LoadError(name, "/tags", "expected an array of strings");
    for (std::size_t i = 0; i < j["tags"].size(); ++i) {
      if (!j["tags"][i].is_string())
        throw LoadError(name, "/tags/" + std::to_string(i), "expected a string");
      p.addTag(j["tags"][i].get<std::string>());
    }
  }
  if (j.contains("layers")) {
    if (!j["layers"].is_object())
      throw LoadError(name, "/layers", "expected an object of layer numbers to names");
    for (const auto& [key, value] : j["layers"].items()) {
      const std::string at = "/layers/" + key;
      int layer = -1;
      try {
        std::size_t used = 0;
        layer = std::stoi(key, &used);
        // stoi stops at the first character that is not a digit: "3x" yields 3 with used = 1,
        // which differs from the key's size of 2 and is rejected. A key that makes stoi throw
        // leaves layer at -1, so both cases meet the range check below.
        if (used != key.size()) layer = -1;
      } catch (const std::exception&) {
      }
      if (layer < 0 || layer > 31) throw LoadError(name, at, "expected a layer number 0..31");
      if (!value.is_string()) throw LoadError(name, at, "expected a layer name");
      p.setLayerName(layer, value.get<std::string>());
    }
  }
  return p;
}

int Project::sceneIndex(std::string_view sceneName) const {
  for (std::size_t i = 0; i < m_scenes.size(); ++i)
    if (m_scenes[i].name == sceneName) return static_cast<int>(i);
  return -1;
}

bool Project::hasTag(std::string_view tag) const {
  return std::find(m_tags.begin(), m_tags.end(), tag) != m_tags.end();
}

int Project::layerIndex(std::string_view layerName) const {
  // Unnamed layers are stored as empty strings, so without this an empty name would match the
  // first unnamed slot.
  if (layerName.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (m_layers[i] == layerName) return i;
  return -1;
}

const std::string& Project::layerName(int layer) const {
  // Static because the method returns a reference, which has to outlive the call.
  static const std::string none;
  return layer >= 0 && layer < 32 ? m_layers[layer] : none;
}

void Project::addScene(std::string sceneName, std::filesystem::path path) {
  m_scenes.push_back({std::move(sceneName), std::move(path)});
}

void Project::removeScene(std::string_view sceneName) {
  std::erase_if(m_scenes, [&](const SceneEntry& e) { return e.name == sceneName; });
}

void Project::addTag(std::string tag) {
  if (!hasTag(tag)) m_tags.push_back(std::move(tag));
}

void Project::setLayerName(int layer, std::string layerName) {
  // Numbers outside 0..31 are ignored silently; load reports them itself before calling.
  if (layer >= 0 && layer < 32) m_layers[layer] = std::move(layerName);
}

} // namespace gf
