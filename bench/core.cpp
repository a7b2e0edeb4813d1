// One headless frame of a scene with 10,000 objects, each with one component whose per-frame
// hook does a little arithmetic. The figure is the engine's cost per object per frame.
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"

namespace {

struct Spinner : gf::Component {
  float angle = 0;
  float speed = 1.5f;
  void onUpdate() override { angle += speed * time().deltaTime(); }
};

void BM_HeadlessFrame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  gf::Engine engine;
  for (int i = 0; i < objects; ++i)
    engine.activeScene().createObject("spinner").addComponent<Spinner>();
  engine.runFrame(1.0f / 60); // first frame: onStart for everyone
  for (auto _ : state)
    engine.runFrame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * objects);
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeadlessFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
