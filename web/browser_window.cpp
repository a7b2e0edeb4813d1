// The window of the browser build: the page's canvas, with frames run from the browser's
// animation frames, saves carried to the page's lasting storage, and a few calls for the page's
// own scripts (and its tests) to read and steer the running game.
#include "app/window.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scenario.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/presentation.hpp"
#include "engine/render/sdl_window.hpp"

namespace gf {
namespace {

/// What the frames need; it lives as long as the page, since the browser's loop never ends.
struct Page {
  Engine* engine = nullptr;
  std::unique_ptr<SdlWindow> window;
  double last = 0; // milliseconds
};

Page* g_page = nullptr;

void frame(void* arg) {
  Page& page = *static_cast<Page*>(arg);
  // The canvas fills the page; a phone turned or a window resized changes its size, which
  // SDL does not always notice.
  double width = 0, height = 0;
  if (emscripten_get_element_css_size("#canvas", &width, &height) == EMSCRIPTEN_RESULT_SUCCESS)
    page.window->resize(static_cast<int>(width), static_cast<int>(height));
  const double now = emscripten_get_now();
  page.engine->runFrame(static_cast<float>((now - page.last) / 1000.0));
  page.last = now;
  // A phone's browser ends a page without an orderly quit, so written values are committed
  // at the end of the frame that wrote them.
  if (page.engine->prefs().dirty()) page.engine->prefs().save();
  // A page cannot close its tab: quitting ends the game and the page offers to start again.
  if (page.engine->quitRequested()) {
    emscripten_cancel_main_loop();
    EM_ASM(Module.gladefallQuit());
  }
}

std::string answer(const std::function<nlohmann::json()>& read) {
  try {
    return nlohmann::json{{"value", read()}}.dump();
  } catch (const std::exception& e) {
    return nlohmann::json{{"error", e.what()}}.dump();
  }
}

} // namespace

bool displayAvailable() { return true; }

std::string noDisplayMessage() { return "gladefall: the page has no canvas to draw on"; }

int runWindowed(Engine& engine, const WindowOptions& options) {
  RenderModule* render = engine.module<RenderModule>();
  if (!render) render = &installPresentation(engine);
  WindowSettings settings;
  settings.title = engine.project().name();
  settings.width = options.width;
  settings.height = options.height;
  settings.logicalSize = render->screenSize();
  // A phone turned or a page resized lays the screen out again instead of letterboxing it.
  settings.viewFollowsSize = true;

  auto page = std::make_unique<Page>(Page{&engine, nullptr, emscripten_get_now() - 1000.0 / 60.0});
  try {
    page->window = std::make_unique<SdlWindow>(settings);
  } catch (const std::runtime_error& e) {
    std::cerr << "gladefall: " << e.what() << '\n';
    return 1;
  }
  render->setWindow(page->window.get());
  engine.input().setRumbleMotors(page->window.get());
  // The file system the store writes to is memory; the page copies it to lasting storage.
  engine.prefs().setCommitListener([] { EM_ASM(Module.gladefallCommitted()); });
  g_page = page.release();
  // Frames run on the browser's animation frames; this call does not return.
  emscripten_set_main_loop_arg(frame, g_page, 0, true);
  return 0;
}

} // namespace gf

namespace {

std::string g_answer; // kept until the next call, for the page to read

} // namespace

/// Reads a probe path of the scenario runner; answers {"value": ...} or {"error": "..."}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gladefall_probe(const char* path) {
  g_answer = gf::answer([&]() -> nlohmann::json {
    if (!gf::g_page) throw std::runtime_error("the game is not running yet");
    return gf::probe(*gf::g_page->engine, path);
  });
  return g_answer.c_str();
}

/// Sets a path of the scenario runner to a JSON value; answers {"value": null} or
/// {"error": "..."}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gladefall_set(const char* path, const char* value) {
  g_answer = gf::answer([&]() -> nlohmann::json {
    if (!gf::g_page) throw std::runtime_error("the game is not running yet");
    gf::setPath(*gf::g_page->engine, path, nlohmann::json::parse(value));
    return nullptr;
  });
  return g_answer.c_str();
}
