// 5,000 dynamic boxes falling onto a ground, tumbling, stacking and resting, stepped 600 times
// through our physics layer (transform sync, Box2D step, write-back, contact dispatch) and
// through raw Box2D in the same run. The raw world is built in the order ours builds its own
// (bodies, then fixtures; the same polygons and mass data), so both simulate the very same
// motion; the "same" counter is 1 when their final positions agree exactly. The figure is the
// "ratio" counter: our time over raw Box2D's, each the best of a few interleaved runs, so that
// other work on the machine weighs little.
#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/core/engine.hpp"
#include "engine/physics/physics.hpp"

namespace {

constexpr int kColumns = 250;
constexpr int kRows = 20;
constexpr int kSteps = 600;
constexpr float kDt = 0.02f;
constexpr float kBox = 0.5f;
constexpr float kGroundWidth = 170;

struct Placement {
  float x, y;
};

// Rows are shifted against each other, so boxes land on edges and tumble before they rest.
std::vector<Placement> placements() {
  std::vector<Placement> out;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col)
      out.push_back({(static_cast<float>(col) - kColumns / 2.0f) * 0.6f + (row % 3) * 0.15f,
                     0.5f + static_cast<float>(row) * 0.65f});
  return out;
}

// The corners in the order our box colliders hand them to Box2D.
std::array<b2Vec2, 4> corners(float cx, float cy, float w, float h) {
  return {b2Vec2{cx - w / 2, cy - h / 2}, b2Vec2{cx + w / 2, cy - h / 2},
          b2Vec2{cx + w / 2, cy + h / 2}, b2Vec2{cx - w / 2, cy + h / 2}};
}

template <class Fn> double seconds(Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Run {
  double seconds;
  float sumX, sumY; // of the final box positions
};

Run runRaw() {
  b2World world({0, -9.81f});
  b2BodyDef staticDef;
  b2Body* ground = world.CreateBody(&staticDef);
  std::vector<b2Body*> boxes;
  for (const Placement& p : placements()) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {p.x, p.y};
    def.angularDamping = 0.05f; // the components' default
    boxes.push_back(world.CreateBody(&def));
  }
  b2PolygonShape shape;
  const auto g = corners(0, -0.5f, kGroundWidth, 1);
  shape.Set(g.data(), 4);
  b2FixtureDef fixture;
  fixture.shape = &shape;
  ground->CreateFixture(&fixture);
  const auto b = corners(0, 0, kBox, kBox);
  shape.Set(b.data(), 4);
  fixture.density = 1;
  for (b2Body* body : boxes) {
    body->CreateFixture(&fixture);
    // Mass 1, the components' default, scaled from density 1 as they do it.
    b2MassData data;
    body->GetMassData(&data);
    data.I *= 1 / data.mass;
    data.mass = 1;
    body->SetMassData(&data);
  }
  Run run{seconds([&] {
            for (int i = 0; i < kSteps; ++i)
              world.Step(kDt, 8, 3);
          }),
          0, 0};
  for (b2Body* body : boxes) {
    run.sumX += body->GetPosition().x;
    run.sumY += body->GetPosition().y;
  }
  return run;
}

Run runOurs() {
  gf::Engine engine;
  gf::installPhysicsModule(engine);
  gf::Scene& scene = engine.activeScene();
  auto& groundCollider = scene.createObject("Ground").addComponent<gf::BoxCollider>();
  groundCollider.setSize({kGroundWidth, 1});
  groundCollider.setOffset({0, -0.5f});
  std::vector<gf::SceneObject*> boxes;
  for (const Placement& p : placements()) {
    gf::SceneObject& o = scene.createObject("Box");
    o.transform().setLocalPosition({p.x, p.y, 0});
    o.addComponent<gf::BoxCollider>().setSize({kBox, kBox});
    o.addComponent<gf::RigidBody>();
    boxes.push_back(&o);
  }
  // The shapes are built before timing, as the raw world is.
  scene.system<gf::PhysicsWorld>().syncTransforms();
  gf::PhysicsModule& module = *engine.module<gf::PhysicsModule>();
  Run run{seconds([&] {
            for (int i = 0; i < kSteps; ++i)
              module.physicsStep(scene);
          }),
          0, 0};
  for (gf::SceneObject* o : boxes) {
    run.sumX += o->getComponent<gf::RigidBody>()->position().x;
    run.sumY += o->getComponent<gf::RigidBody>()->position().y;
  }
  return run;
}

void BM_BoxesOnGround(benchmark::State& state) {
  double raw = 1e30, ours = 1e30;
  bool same = true;
  for (auto _ : state) {
    const Run r = runRaw();
    const Run o = runOurs();
    raw = std::min(raw, r.seconds);
    ours = std::min(ours, o.seconds);
    same = same && r.sumX == o.sumX && r.sumY == o.sumY;
    state.SetIterationTime(o.seconds);
  }
  state.counters["raw_ms"] = raw * 1e3;
  state.counters["ours_ms"] = ours * 1e3;
  state.counters["ratio"] = ours / raw;
  state.counters["same"] = same ? 1 : 0;
}

BENCHMARK(BM_BoxesOnGround)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
