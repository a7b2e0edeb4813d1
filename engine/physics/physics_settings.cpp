/*
 * Builds the physics settings from the project's JSON and keeps the layer matrix symmetric.
 * Loading starts from the defaults and overwrites only the keys that are present. A reader object
 * checks each value and throws at the first bad one, with a JSON pointer that is extended on the
 * way down.
 */
#include "engine/physics/physics_settings.hpp"

#include <string>

#include "engine/core/load_error.hpp"
#include "engine/core/project.hpp"
#include "engine/physics/world_bound.hpp"

namespace gf {
namespace {

using json = nlohmann::json;

class SectionReader {
public:
  // The path is only used in error messages; a project without a content directory gets the bare
  // file name.
  explicit SectionReader(const Project& project)
      : m_project(project),
        m_file(project.contentDir().empty() ? std::string("project.json")
                                            : (project.contentDir() / "project.json").string()) {}

  [[noreturn]] void fail(const std::string& place, const std::string& message) const {
    throw LoadError(m_file, place, message);
  }

  Vec2 vec2(const json& j, const std::string& place) const {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
      fail(place, "expected [x, y]");
    const Vec2 v{j[0].get<float>(), j[1].get<float>()};
    if (!withinWorld(v)) fail(place, "expected numbers within the world bound of 1e6");
    return v;
  }

  int layer(const json& j, const std::string& place) const {
    if (j.is_string()) {
      const int index = m_project.layerIndex(j.get<std::string>());
      if (index < 0) fail(place, "unknown layer " + j.dump());
      return index;
    }
    if (j.is_number_integer() && CollisionMatrix::valid(j.get<int>())) return j.get<int>();
    fail(place, "expected a layer name or a number 0..31");
  }

  void ignore(const json& j, const std::string& place, CollisionMatrix& matrix) const {
    if (!j.is_array()) fail(place, "expected an array of layer pairs");
    for (std::size_t i = 0; i < j.size(); ++i) {
      // For the second pair this gives /physics/ignore/1, and a bad first layer in it is reported
      // at /physics/ignore/1/0.
      const std::string at = place + "/" + std::to_string(i);
      if (!j[i].is_array() || j[i].size() != 2) fail(at, "expected [layer, layer]");
      matrix.set(layer(j[i][0], at + "/0"), layer(j[i][1], at + "/1"), false);
    }
  }

private:
  const Project& m_project;
  std::string m_file;
};

} // namespace

void CollisionMatrix::set(int a, int b, bool collide) {
  if (!valid(a) || !valid(b)) return;
  if (collide) {
    // Both rows are written so that collides(a, b) and collides(b, a) agree; for layers 10 and 11,
    // row 10 gets bit 11 and row 11 gets bit 10.
    m_masks[a] |= 1u << b;
    m_masks[b] |= 1u << a;
    return;
  }
  m_masks[a] &= ~(1u << b);
  m_masks[b] &= ~(1u << a);
}

PhysicsSettings PhysicsSettings::fromProject(const Project& project) {
  PhysicsSettings settings;
  const json& raw = project.raw();
  if (!raw.is_object() || !raw.contains("physics")) return settings;
  const SectionReader reader(project);
  const json& section = raw["physics"];
  if (!section.is_object()) reader.fail("/physics", "expected an object");
  // Unknown keys fail rather than being skipped, so a misspelt key does not silently leave a
  // default in place.
  for (const auto& [key, value] : section.items()) {
    const std::string at = "/physics/" + key;
    if (key == "gravity")
      settings.gravity = reader.vec2(value, at);
    else if (key == "ignore")
      reader.ignore(value, at, settings.matrix);
    else if (key == "queriesHitTriggers") {
      if (!value.is_boolean()) reader.fail(at, "expected true or false");
      settings.queriesHitTriggers = value.get<bool>();
    } else
      reader.fail(at, "unknown key (expected gravity, ignore or queriesHitTriggers)");
  }
  return settings;
}

} // namespace gf
