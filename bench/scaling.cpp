// Level 3 with 1,000 and 10,000 extra laser shots in flight, and with 1,000 and 10,000 extra
// small slimes with their health bars, far to the right of the level where nothing meets them:
// the cost of one frame (20 ms, one physics step) as the crowd grows. Shots fly toward the
// character for the whole run (their lifetime is lengthened); slimes hover without gravity in a
// spaced grid, out of the character's sight, so no two come near and Box2D lets them sleep; the
// timed frames begin once they do. "live" counts the crowd left at the end, to show that none
// went away.
#include <string>

#include <benchmark/benchmark.h>

#include "app/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/template_store.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/enemies/enemy.hpp"
#include "game/shots/lasershot.hpp"

namespace {

constexpr float kDt = 0.02f;
constexpr int kColumns = 100;
constexpr float kSpacing = 2.0f; // wider than a slime with its fattened bounds: no pairs
constexpr int kSettleFrames = 40;

std::filesystem::path contentDir() {
  return std::filesystem::path(GLADEFALL_SOURCE_DIR) / "content";
}

std::unique_ptr<gf::Engine> level3() {
  gf::EngineOptions options;
  options.contentDir = contentDir();
  auto engine = std::make_unique<gf::Engine>(gf::Project::load(contentDir()), options);
  gf::installModules(*engine);
  engine->scenes().loadNow("level 3");
  engine->runFrame(kDt);
  return engine;
}

/// `count` copies of `templateName` in a grid starting `offset` from the character.
void crowd(gf::Engine& engine, const std::string& templateName, int count, gf::Vec2 offset) {
  const gf::Vec3 hero = engine.find("Player1")->transform().position();
  const gf::TemplateRef tmpl = engine.templates().get(templateName);
  for (int i = 0; i < count; ++i) {
    const gf::Vec3 at{hero.x + offset.x + static_cast<float>(i % kColumns) * kSpacing,
                      hero.y + offset.y + static_cast<float>(i / kColumns) * kSpacing, 0};
    gf::SceneObject& o = gf::instantiate(engine.activeScene(), tmpl, at, gf::Quat{});
    if (auto* shot = o.getComponent<lasershot>()) shot->lifeTime = 1e6f;
    if (auto* body = o.getComponent<gf::RigidBody>(); body && !o.getComponent<lasershot>())
      body->setGravityScale(0); // a slime hovers where it is put, and Box2D lets it sleep
  }
}

template <class T> void runCrowd(benchmark::State& state, const char* templateName) {
  const int count = static_cast<int>(state.range(0));
  std::unique_ptr<gf::Engine> engine = level3();
  const std::size_t before = engine->activeScene().findObjectsOfType<T>(true).size();
  crowd(*engine, templateName, count, {400, 40});
  // First frames: start hooks and launches, and long enough for Box2D to put the slimes to
  // sleep (half a second at rest), so that the timed frames are those of a crowd at rest.
  for (int i = 0; i < kSettleFrames; ++i)
    engine->runFrame(kDt);
  for (auto _ : state)
    engine->runFrame(kDt);
  state.counters["live"] =
      static_cast<double>(engine->activeScene().findObjectsOfType<T>(true).size() - before);
}

void BM_LaserShots(benchmark::State& state) { runCrowd<lasershot>(state, "shot_laser"); }
BENCHMARK(BM_LaserShots)->Arg(1000)->Arg(10000)->Iterations(250)->Unit(benchmark::kMillisecond);

void BM_SmallSlimes(benchmark::State& state) { runCrowd<enemy>(state, "small_slime"); }
BENCHMARK(BM_SmallSlimes)->Arg(1000)->Arg(10000)->Iterations(250)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
