#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/prefs.hpp"
#include "engine/input/input.hpp"

namespace gf {

class Engine;

/// One scenario step, applied at the start of frame `frame`.
struct ScenarioStep {
  enum class Kind { Input, Set, Call, Probe };
  long frame = 0;
  Kind kind = Kind::Input;
  InputEvent input;                // Input
  std::string path;                // Set, Call
  nlohmann::json value;            // Set: the value; Call: the optional argument (or null)
  std::vector<std::string> probes; // Probe
  std::string place;               // "/steps/3", for messages
};

/// A scripted run: docs/architecture.md ("Scenarios") gives the format.
struct Scenario {
  std::string file;
  std::string scene;
  std::optional<float> dt;
  std::optional<float> fixedDt;
  std::optional<std::uint64_t> seed;
  std::map<std::string, Prefs::Value> prefs;
  std::vector<ScenarioStep> steps; // in file order

  /// Reads a scenario file; throws `LoadError` naming the file and the step.
  static Scenario load(const std::string& file);
  static Scenario parse(const nlohmann::json& j, const std::string& file);
  /// The last frame that has a step, or -1.
  long lastFrame() const;
  /// The scenario as JSON (recording writes it).
  nlohmann::json toJson() const;
};

/// Carries out scenario steps on a running engine. Probe lines go to `out`.
class ScenarioPlayer {
public:
  ScenarioPlayer(const Scenario& scenario, std::ostream& out) : m_scenario(scenario), m_out(out) {}

  /// Applies the steps of `frame`. Returns false (after logging why) when a step names something
  /// missing; the run then fails.
  bool apply(Engine& engine, long frame);

private:
  const Scenario& m_scenario;
  std::ostream& m_out;
  std::size_t m_next = 0;
};

/// Reads a probe path ("Player1/player.maxSpeed", "Player1.position", "time.scale",
/// "prefs.GoldCount", "scene.name"). Throws `std::invalid_argument` when it names nothing.
nlohmann::json probe(Engine& engine, const std::string& path);
/// Sets a field or an object property by path; throws `std::invalid_argument`.
void setPath(Engine& engine, const std::string& path, const nlohmann::json& value);
/// Calls "Object/Path/component.Method" with an optional argument; throws
/// `std::invalid_argument`.
void callPath(Engine& engine, const std::string& path, const nlohmann::json& arg);

} // namespace gf
