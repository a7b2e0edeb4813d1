#include "app/application.hpp"

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/cli.hpp"
#include "app/scenario.hpp"
#include "app/window.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/load_error.hpp"
#include "engine/core/log.hpp"
#include "engine/io/template_store.hpp"
#include "engine/render/render_module.hpp"

namespace gf {
namespace {

constexpr float kDefaultDt = 1.0f / 60.0f;

// `--content`, else GLADEFALL_CONTENT, else the folder the game was built from, so a moved or
// packaged game (and a fuzzer working on a copy) can name its own.
std::string contentDir(const CommandLine& cli) {
  if (!cli.content.empty()) return cli.content;
  const char* env = std::getenv("GLADEFALL_CONTENT");
  return env && *env ? env : GLADEFALL_CONTENT_DIR;
}

bool writeJson(const std::string& path, const nlohmann::json& j, const char* what) {
  std::ofstream out(path);
  out << j.dump(2) << '\n';
  if (out) return true;
  Log::error(std::string("Cannot write the ") + what + " to " + path);
  return false;
}

/// Records the inputs of a run (and the scripted steps that are not inputs) as a scenario.
class Recorder {
public:
  Recorder(Engine& engine, const Scenario* script, const std::string& scene, float dt) {
    if (script) {
      m_recorded = *script;
      std::erase_if(m_recorded.steps,
                    [](const ScenarioStep& s) { return s.kind == ScenarioStep::Kind::Input; });
    }
    m_recorded.scene = scene;
    m_recorded.dt = dt;
    m_recorded.fixedDt = engine.time().fixedDeltaTime();
    m_recorded.seed = engine.options().seed;
    engine.input().setListener([this, &engine](const InputEvent& e) {
      ScenarioStep s;
      s.frame = static_cast<long>(engine.time().frameCount());
      s.input = e;
      m_inputs.push_back(s);
    });
  }
  bool write(const std::string& path) {
    for (const ScenarioStep& s : m_inputs)
      m_recorded.steps.push_back(s);
    std::stable_sort(
        m_recorded.steps.begin(), m_recorded.steps.end(),
        [](const ScenarioStep& a, const ScenarioStep& b) { return a.frame < b.frame; });
    return writeJson(path, m_recorded.toJson(), "recording");
  }

private:
  Scenario m_recorded;
  std::vector<ScenarioStep> m_inputs;
};

/// Runs fixed-time frames until the frame count or the scenario ends, or the game quits. Saves on
/// an orderly end.
int runHeadless(Engine& engine, const CommandLine& cli, const Scenario* script, float dt) {
  if (auto* render = engine.module<RenderModule>())
    for (const auto& [frame, file] : cli.screenshots)
      render->addScreenshot(frame, file);
  const long frames = cli.frames ? *cli.frames : script->lastFrame() + 2;
  std::optional<ScenarioPlayer> player;
  if (script) player.emplace(*script, std::cout);
  int status = 0;
  for (long frame = 0; frame < frames && !engine.quitRequested(); ++frame) {
    if (player && !player->apply(engine, frame)) {
      status = 1;
      break;
    }
    engine.runFrame(dt);
  }
  engine.prefs().save();
  return status;
}

int run(const CommandLine& cli) {
  std::optional<Scenario> script;
  if (!cli.script.empty()) {
    try {
      script = Scenario::load(cli.script);
    } catch (const LoadError& e) {
      Log::error(std::string("Bad scenario: ") + e.what());
      return 1;
    }
  }
  if (!cli.headless && !displayAvailable()) {
    std::cerr << noDisplayMessage() << '\n';
    return 1;
  }

  EngineOptions options;
  options.contentDir = contentDir(cli);
  options.headless = cli.headless;
  // A headless run keeps the player's saves out of it unless a file is named.
  if (!cli.prefs.empty())
    options.prefsPath = cli.prefs;
  else if (!cli.headless)
    options.prefsPath = Prefs::defaultPath();
  options.seed = cli.seed.value_or(script && script->seed ? *script->seed : 1);

  std::unique_ptr<Engine> engine;
  try {
    engine = std::make_unique<Engine>(options);
  } catch (const LoadError& e) {
    Log::error(std::string("Bad project: ") + e.what());
    return 1;
  }
  installModules(*engine);
  // The view is drawn at the window's own size: a wider screen sees more of the world at the
  // same height, and canvases anchor to its edges.
  engine->module<RenderModule>()->setScreenSize(
      {static_cast<float>(cli.width), static_cast<float>(cli.height)});
  if (auto fixed = cli.fixedDt ? cli.fixedDt : script ? script->fixedDt : std::nullopt)
    engine->time().setFixedDeltaTime(*fixed);
  if (script)
    for (const auto& entry : script->prefs) {
      const std::string& key = entry.first; // lambdas cannot capture bindings before clang 16
      std::visit(
          [&, &key = key](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::int32_t>)
              engine->prefs().setInt(key, v);
            else if constexpr (std::is_same_v<V, float>)
              engine->prefs().setFloat(key, v);
            else
              engine->prefs().setString(key, v);
          },
          entry.second);
    }

  std::string scene = !cli.scene.empty() ? cli.scene : script ? script->scene : "";
  if (scene.empty()) {
    if (engine->project().scenes().empty()) {
      Log::error("The project has no scenes in its build list; name one with --scene");
      return 1;
    }
    scene = engine->project().scenes().front().name;
  }
  if (!engine->scenes().loadNow(scene)) return 1;

  const float dt = cli.dt.value_or(script && script->dt ? *script->dt : kDefaultDt);
  std::optional<Recorder> recorder;
  if (!cli.record.empty()) recorder.emplace(*engine, script ? &*script : nullptr, scene, dt);

  int status = 0;
  if (cli.headless) {
    status = runHeadless(*engine, cli, script ? &*script : nullptr, dt);
  } else {
    status =
        runWindowed(*engine, {cli.width, cli.height, cli.fullscreen, cli.screenshots, cli.frames});
  }
  if (!cli.dump.empty() && !writeJson(cli.dump, dumpScenes(*engine), "dump")) status = 1;
  if (recorder && !recorder->write(cli.record)) status = 1;
  return status;
}

} // namespace

int runApplication(int argc, char** argv) {
  const ParseResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "gladefall: " << parsed.error << '\n' << kUsage;
    return 2;
  }
  const CommandLine& cli = parsed.options;
  if (cli.help) {
    std::cout << kUsage;
    return 0;
  }
  if (!cli.log.empty() && !Log::openFile(cli.log)) {
    std::cerr << "gladefall: cannot open the log file " << cli.log << '\n';
    return 2;
  }
  return run(cli);
}

} // namespace gf
