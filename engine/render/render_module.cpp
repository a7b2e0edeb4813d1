/*
 * Runs the presentation's share of a frame: window events, animation, camera placement, then
 * drawing and screenshots. The window and the offscreen target both draw through drawFrame with
 * the same overlay settings. The screen size is shared state: a window whose view changes updates
 * it, which also discards the offscreen target.
 */
#include "engine/render/render_module.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/render/camera_shake.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sdl_window.hpp"
#include "engine/render/trail_emitter.hpp"
#include "engine/render/tween.hpp"

namespace gf {

// Falls back to the default size when the engine has no render module.
Vec2 screenSize(const Engine& engine) {
  if (const RenderModule* m = engine.module<RenderModule>()) return m->screenSize();
  return {static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)};
}

RenderModule::RenderModule(const PresentationOptions& options)
    : m_screen(static_cast<float>(options.width), static_cast<float>(options.height)),
      m_screenshots(options.screenshots) {}

RenderModule::~RenderModule() = default;

// The offscreen target was built for the old size; dropping it makes renderOffscreen build a new
// one when next needed.
void RenderModule::setScreenSize(Vec2 size) {
  m_screen = size;
  m_offscreen.reset();
}

void RenderModule::addScreenshot(std::int64_t frame, std::filesystem::path file) {
  m_screenshots.emplace_back(frame, std::move(file));
}

// Keeps a plain pointer, so the window must outlive its use here; null detaches it. A fullscreen
// wish made before there was a window is applied now, after the view size is noted, so a size
// change it causes is picked up by pollEvents.
void RenderModule::setWindow(SdlWindow* window) {
  m_window = window;
  if (m_window) m_windowView = m_window->logicalSize();
  if (m_window && m_fullscreenWish) m_window->setFullscreen(*m_fullscreenWish);
}

void RenderModule::setFullscreen(bool on) {
  m_fullscreenWish = on;
  if (m_window) m_window->setFullscreen(on);
}

bool RenderModule::fullscreen() const {
  return m_window ? m_window->fullscreen() : m_fullscreenWish.value_or(false);
}

Picture RenderModule::renderOffscreen(Engine& engine) {
  if (!m_offscreen) m_offscreen = std::make_unique<Offscreen>(m_screen);
  drawFrame(engine, m_offscreen->painter(), m_overlay);
  return m_offscreen->picture();
}

void RenderModule::pollEvents(Engine& engine) {
  if (!m_window) return;
  // Events are polled before the sizes are compared, so a resize takes effect in the same call.
  // The comparison is with the window's last view, not m_screen, so a size set through
  // setScreenSize stays until the window itself changes.
  m_window->pollEvents(engine.input());
  // A window whose view follows its size lays the screen out again at the new size.
  if (m_window->logicalSize() == m_windowView) return;
  m_windowView = m_window->logicalSize();
  setScreenSize(m_windowView);
}

void RenderModule::animate(Engine& engine) {
  const Time& time = engine.time();
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    if (TweenSystem* tweens = scene->findSystem<TweenSystem>())
      tweens->advance(time.deltaTime(), time.unscaledDeltaTime());
  // Trails and particles get scaled time only, and disabled ones stand still instead of ageing.
  for (TrailEmitter* t : engine.findObjectsOfType<TrailEmitter>())
    if (t->enabled()) t->advance(time.deltaTime());
  for (ParticleEmitter* p : engine.findObjectsOfType<ParticleEmitter>())
    if (p->enabled()) p->advance(time.deltaTime());
}

void RenderModule::placeView(Engine& engine) {
  const Input& in = engine.input();
  if (in.getKeyDown("f1")) m_overlay.colliders = !m_overlay.colliders;
  if (in.getKeyDown("f3")) m_overlay.stats = !m_overlay.stats;
  // Rigs and shake run on unscaled and real time, so a time scale of 0 does not stop them.
  for (CameraRig* rig : engine.findObjectsOfType<CameraRig>())
    if (rig->enabled()) rig->place(engine.time().unscaledDeltaTime());
  if (CameraShaker* shaker = engine.activeScene().findSystem<CameraShaker>())
    shaker->update(engine.time().realTime());
}

void RenderModule::render(Engine& engine) {
  const std::int64_t frame = engine.time().frameCount();
  const bool due = std::any_of(m_screenshots.begin(), m_screenshots.end(),
                               [&](const auto& shot) { return shot.first == frame; });
  std::optional<Picture> shown;
  if (m_window)
    shown = m_window->show([&](Painter& painter) { drawFrame(engine, painter, m_overlay); }, due);
  if (!due) return;
  std::string failure;
  try {
    // A window that could not keep its frame (or none, headless) draws it once more offscreen.
    if (!shown) shown = renderOffscreen(engine);
  } catch (const std::exception& e) {
    // A failed offscreen drawing is reported below for each screenshot due, and the run goes on.
    failure = e.what();
  }
  // One picture serves all entries of the frame: with shots at 10, 10 and 20, frame 10 writes two
  // files from a single drawing.
  for (const auto& [at, file] : m_screenshots) {
    if (at != frame) continue;
    if (!shown)
      Log::error("screenshot " + file.string() + " not written: " + failure);
    else if (writePng(file, *shown))
      Log::info("screenshot written: " + file.string());
  }
}

} // namespace gf
