// Every shipped scene (the build list and the kit's rooms), headless, at 1280x720: the simulation
// per frame (median and p99 over 6,000 frames of 20 ms under a scripted run-and-jump hand) and the
// offscreen drawing per frame (median over 100 frames, drawn every 60th frame of the run), with one
// screenshot written per scene (its PNG encoding timed apart). The process's peak resident memory
// is reported after each scene.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/render/render_module.hpp"

namespace {

constexpr int kFrames = 6000;
constexpr int kDrawEvery = 60;
constexpr float kDt = 0.02f;

std::filesystem::path contentDir() {
  return std::filesystem::path(GLADEFALL_SOURCE_DIR) / "content";
}

void press(gf::Engine& engine, const char* key, bool down) {
  gf::InputEvent e;
  e.kind = gf::InputEvent::Kind::Key;
  e.key = key;
  e.down = down;
  engine.input().push(e);
}

/// Six seconds to the right, six to the left, a jump every 0.7 s.
void script(gf::Engine& engine, int frame) {
  const int phase = frame % 600;
  if (phase == 0 || phase == 300) {
    press(engine, phase == 0 ? "a" : "d", false);
    press(engine, phase == 0 ? "d" : "a", true);
  }
  if (frame % 35 < 2) press(engine, "space", frame % 35 == 0);
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

double peakRssMiB() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmHWM:") {
      double kib = 0;
      status >> kib;
      return kib / 1024;
    }
  return 0;
}

void BM_Level(benchmark::State& state, const std::string& scene) {
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
  };
  for (auto _ : state) {
    gf::EngineOptions options;
    options.contentDir = contentDir();
    gf::Engine engine(gf::Project::load(contentDir()), options);
    gf::installModules(engine);
    if (!engine.scenes().loadNow(scene)) {
      state.SkipWithError("the scene does not load");
      return;
    }
    auto& render = *engine.module<gf::RenderModule>();
    std::vector<double> sim, draw;
    for (int frame = 0; frame < kFrames; ++frame) {
      script(engine, frame);
      const auto t0 = Clock::now();
      engine.runFrame(kDt);
      sim.push_back(ms(Clock::now() - t0));
      if (frame % kDrawEvery != 0) continue;
      const auto t1 = Clock::now();
      const gf::Picture picture = render.renderOffscreen(engine);
      draw.push_back(ms(Clock::now() - t1));
      if (frame != kFrames / 2) continue;
      const auto t2 = Clock::now();
      gf::writePng(std::filesystem::temp_directory_path() / "bench_levels.png", picture);
      state.counters["png_ms"] = ms(Clock::now() - t2);
    }
    state.counters["sim_median_ms"] = percentile(sim, 0.5);
    state.counters["sim_p99_ms"] = percentile(sim, 0.99);
    state.counters["draw_median_ms"] = percentile(draw, 0.5);
    state.counters["draw_max_ms"] = percentile(draw, 1.0);
    state.counters["objects"] = static_cast<double>(engine.activeScene().objectCount());
    state.counters["peak_rss_MiB"] = peakRssMiB();
  }
}

} // namespace

// One benchmark per scene of the build list, then the kit's rooms (shipped, not in the list).
int main(int argc, char** argv) {
  const gf::Project project = gf::Project::load(contentDir());
  for (const gf::Project::SceneEntry& entry : project.scenes()) {
    std::string label = entry.name;
    std::replace(label.begin(), label.end(), ' ', '_');
    benchmark::RegisterBenchmark(("BM_Level/" + label).c_str(), BM_Level, entry.name)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  }
  benchmark::RegisterBenchmark("BM_Level/kit_rooms", BM_Level,
                               (contentDir() / "scenes/kit_rooms.json").string())
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
