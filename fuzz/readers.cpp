#include "fuzz/readers.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/application.hpp"
#include "app/scenario.hpp"
#include "engine/animation/controller_asset.hpp"
#include "engine/audio/sound_recipe.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/load_error.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/project.hpp"
#include "engine/io/json_file.hpp"
#include "engine/io/template_store.hpp"
#include "engine/render/sprite.hpp"

namespace gf::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerScene = 5;
constexpr float kFrameTime = 1.0f / 60.0f;

// The game's content: GLADEFALL_CONTENT when set (a fuzzer working on a copy), else the tree
// the program was built from.
fs::path contentDir() {
  const char* env = std::getenv("GLADEFALL_CONTENT");
  return env && *env ? fs::path(env) : fs::path(GLADEFALL_CONTENT_DIR);
}

// A private folder for the files one input needs, removed afterwards.
class Scratch {
public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "gladefall-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    m_dir = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  fs::path write(const std::string& name, const std::string& bytes) const {
    const fs::path file = m_dir / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  const fs::path& dir() const { return m_dir; }

private:
  fs::path m_dir;
};

std::unique_ptr<Engine> makeEngine(const fs::path& prefs = {}) {
  EngineOptions options;
  options.contentDir = contentDir();
  options.prefsPath = prefs;
  auto engine = std::make_unique<Engine>(options);
  installModules(*engine);
  return engine;
}

// Runs `read`; a LoadError is the clean refusal every reader owes a bad file.
template <class Read> Outcome refusing(Read&& read) {
  try {
    read();
    return Outcome::Loaded;
  } catch (const LoadError&) {
    return Outcome::Refused;
  }
}

Outcome feedScene(const std::string& bytes) {
  Scratch scratch;
  const fs::path file = scratch.write("scene.json", bytes);
  auto engine = makeEngine();
  if (!engine->scenes().loadNow(file.string())) return Outcome::Refused;
  for (int i = 0; i < kFramesPerScene; ++i)
    engine->runFrame(kFrameTime);
  return Outcome::Loaded;
}

Outcome feedTemplate(const std::string& bytes) {
  // A template is an object description: placed in a scene file, it goes through the loader
  // the way an instantiated template does.
  return feedScene(R"({"templates": {"t": )" + bytes + R"(}, "objects": [{"template": "t"}]})");
}

Outcome feedSprite(const std::string& bytes) {
  return refusing([&] { buildSprite(parseJson(bytes, "sprite.json"), "fuzz", "sprite.json"); });
}

Outcome feedSound(const std::string& bytes) {
  return refusing([&] { synthesizeSound(parseJson(bytes, "sound.json"), "fuzz", "sound.json"); });
}

Outcome feedController(const std::string& bytes) {
  const Project project = Project::load(contentDir());
  return refusing([&] {
    ControllerAsset::read(parseJson(bytes, "controller.json"), "fuzz", "controller.json", &project);
  });
}

Outcome feedScenario(const std::string& bytes) {
  std::optional<Scenario> scenario;
  if (refusing([&] {
        scenario = readingJson("scenario.json", [&] {
          return Scenario::parse(parseJson(bytes, "scenario.json"), "scenario.json");
        });
      }) == Outcome::Refused)
    return Outcome::Refused;
  // Played on the start scene, as far as the first frames: steps of later frames only cost time.
  auto engine = makeEngine();
  if (scenario->fixedDt) engine->time().setFixedDeltaTime(*scenario->fixedDt);
  if (!engine->scenes().loadNow(engine->project().scenes().front().name))
    throw std::runtime_error("the start scene does not load");
  std::ostringstream probes;
  ScenarioPlayer player(*scenario, probes);
  for (long frame = 0; frame < kFramesPerScene; ++frame) {
    if (!player.apply(*engine, frame)) return Outcome::Refused;
    engine->runFrame(scenario->dt.value_or(kFrameTime));
  }
  return Outcome::Loaded;
}

Outcome feedPrefs(const std::string& bytes) {
  Scratch scratch;
  const fs::path file = scratch.write("prefs.json", bytes);
  Prefs prefs(file);
  // A store that could not be read was moved aside, whole, and starts empty.
  const bool refused = !fs::exists(file);
  if (refused && !prefs.values().empty()) throw std::runtime_error("a refused store kept values");
  prefs.setInt("fuzz", 1);
  if (!prefs.save()) throw std::runtime_error("the store cannot save");
  if (Prefs(file).getInt("fuzz") != 1) throw std::runtime_error("the saved store reads back wrong");
  return refused ? Outcome::Refused : Outcome::Loaded;
}

Outcome feedProject(const std::string& bytes) {
  Scratch scratch;
  scratch.write("project.json", bytes);
  return refusing([&] {
    EngineOptions options;
    options.contentDir = scratch.dir();
    Engine engine(options);
    installModules(engine);
  });
}

} // namespace

const std::vector<Reader>& readers() {
  static const std::vector<Reader> all = {
      {"scene", feedScene}, {"template", feedTemplate},     {"sprite", feedSprite},
      {"sound", feedSound}, {"controller", feedController}, {"scenario", feedScenario},
      {"prefs", feedPrefs}, {"project", feedProject},
  };
  return all;
}

const Reader* findReader(const std::string& name) {
  for (const Reader& r : readers())
    if (name == r.name) return &r;
  return nullptr;
}

} // namespace gf::fuzz
