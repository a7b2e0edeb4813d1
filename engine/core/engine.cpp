#include "engine/core/engine.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/io/template_store.hpp"

namespace gf {
namespace {

Project projectFor(const EngineOptions& options) {
  if (options.contentDir.empty()) return Project();
  return Project::load(options.contentDir);
}

} // namespace

// Passes options on as a copy: projectFor reads it in the same call, and the order of evaluating
// arguments is unspecified.
Engine::Engine(EngineOptions options) : Engine(projectFor(options), options) {}

Engine::Engine(Project project, EngineOptions options)
    : m_options(std::move(options)), m_project(std::move(project)),
      m_prefs(m_options.prefsPath.empty() ? std::make_unique<Prefs>()
                                          : std::make_unique<Prefs>(m_options.prefsPath)),
      m_random(m_options.seed), m_templates(std::make_unique<TemplateStore>(*this)),
      m_persistent(std::make_unique<Scene>(*this, "persistent", -1)),
      m_active(std::make_unique<Scene>(*this, "", -1)), m_scenes(*this) {
  // A folder the project already has takes precedence over the one in the options.
  if (m_project.contentDir().empty()) m_project.setContentDir(m_options.contentDir);
}

Engine::~Engine() {
  // Objects go while both scenes still stand, so their last hooks may reach either.
  m_active->destroyAllNow();
  m_persistent->destroyAllNow();
  m_active.reset();
  m_persistent.reset();
  // Modules go after both scenes, so hooks run during teardown can still reach them.
  m_modules.clear();
}

void Engine::setActiveScene(std::unique_ptr<Scene> scene) {
  // The old scene stays the active one while its objects go.
  m_active->destroyAllNow();
  m_active = std::move(scene);
  // A scene starts from the run's seed and a fresh physics step, so it plays the same however
  // it was reached: from the start screen, after another level or by a restart.
  m_random.setSeed(m_options.seed);
  m_time.m_fixedAccumulator = 0;
}

void Engine::keepAcrossLoads(SceneObject& object) {
  SceneObject& root = object.transform().root().object();
  // A repeated call for a tree that is already persistent does nothing.
  if (&root.scene() == m_persistent.get()) return;
  m_persistent->adopt(root.scene().release(root));
}

void Engine::notifySceneLoaded(Scene& scene) {
  for (const auto& m : m_modules)
    m->sceneLoaded(*this, scene);
}

void Engine::runFrame(float unscaledDt) {
  // 0. The clock of this frame.
  m_time.m_frameCount += 1;
  m_time.m_unscaledDeltaTime = std::clamp(unscaledDt, 0.0f, Time::kMaxFrameTime);
  m_time.m_deltaTime = m_time.m_unscaledDeltaTime * m_time.timeScale();

  // 1. Input of this frame.
  for (const auto& m : m_modules)
    m->pollEvents(*this);
  m_input.beginFrame(m_time.m_unscaledDeltaTime);

  // 2. Pointer events and action notifications.
  for (const auto& m : m_modules)
    m->deliverEvents(*this);

  // 3. Physics steps from the accumulated scaled time.
  m_time.m_fixedAccumulator += m_time.m_deltaTime;
  const double step = m_time.m_fixedDeltaTime;
  for (int steps = 0; m_time.m_fixedAccumulator + 1e-7 >= step; ++steps) {
    if (steps == Time::kMaxStepsPerFrame) {
      m_time.m_fixedAccumulator = 0;
      break;
    }
    m_time.m_fixedAccumulator -= step;
    m_time.m_inFixedStep = true;
    forEachScene([&](Scene& s) {
      s.startPending();
      s.fixedStep();
      for (const auto& m : m_modules)
        m->physicsStep(s);
    });
    m_time.m_inFixedStep = false;
  }
  if (m_time.m_fixedAccumulator < 0) m_time.m_fixedAccumulator = 0;

  // 4. First-frame and per-frame hooks.
  forEachScene([](Scene& s) {
    s.startPending();
    s.update();
  });

  // 5. Routines and delayed calls.
  forEachScene([](Scene& s) { s.resumeRoutines(); });

  // 6-8. Animation, camera, drawing.
  for (const auto& m : m_modules)
    m->animate(*this);
  for (const auto& m : m_modules)
    m->placeView(*this);
  for (const auto& m : m_modules)
    m->render(*this);

  // 9. Destructions, then a requested scene load.
  forEachScene([](Scene& s) { s.flushDestroyed(); });
  m_scenes.performPendingLoad();
  for (const auto& m : m_modules)
    m->endFrame(*this);

  m_time.m_time += m_time.m_deltaTime;
  m_time.m_realTime += m_time.m_unscaledDeltaTime;
}

SceneObject* Engine::find(std::string_view name) const {
  if (SceneObject* o = m_active->find(name)) return o;
  return m_persistent->find(name);
}

SceneObject* Engine::findPath(std::string_view path) const {
  if (SceneObject* o = m_active->findPath(path)) return o;
  return m_persistent->findPath(path);
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
  if (SceneObject* o = m_active->findWithTag(tag)) return o;
  return m_persistent->findWithTag(tag);
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out = m_active->findAllWithTag(tag);
  for (SceneObject* o : m_persistent->findAllWithTag(tag))
    out.push_back(o);
  return out;
}

} // namespace gf
