#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/physics/physics.hpp"

namespace gf::testing {

constexpr int kPlayerLayer = 8;
constexpr int kGroundLayer = 9;
constexpr int kZoneLayer = 10;

/// Writes every contact hook it receives as "<own object>: <hook> <other object>".
class ContactLog : public Component {
public:
  explicit ContactLog(std::vector<std::string>& log) : m_log(log) {}

  void onTriggerBegin(Collider& other) override { add("trigger begin", other); }
  void onTriggerStay(Collider& other) override { add("trigger stay", other); }
  void onTriggerEnd(Collider& other) override { add("trigger end", other); }
  void onCollisionBegin(const Collision& c) override {
    add("collision begin", *c.collider);
    collisions.push_back(c);
  }
  void onCollisionStay(const Collision& c) override { add("collision stay", *c.collider); }
  void onCollisionEnd(const Collision& c) override { add("collision end", *c.collider); }

  std::vector<Collision> collisions; // the begins

private:
  void add(const char* hook, Collider& other) {
    m_log.push_back(object().name() + ": " + hook + " " + other.object().name());
  }
  std::vector<std::string>& m_log;
};

/// An engine with the physics module and a project that names a few layers.
class PhysicsTest : public ::testing::Test {
protected:
  PhysicsTest() : engine(project()) { installPhysicsModule(engine); }

  static Project project() {
    Project p;
    p.setLayerName(kPlayerLayer, "Player");
    p.setLayerName(kGroundLayer, "Ground");
    p.setLayerName(kZoneLayer, "Zone");
    return p;
  }

  Scene& scene() { return engine.activeScene(); }
  PhysicsWorld& world() { return scene().system<PhysicsWorld>(); }

  SceneObject& object(const std::string& name, Vec2 position, int layer = 0,
                      Transform* parent = nullptr) {
    SceneObject& o = scene().createObject(name, parent);
    o.setLayer(layer);
    o.transform().setLocalPosition({position.x, position.y, 0});
    return o;
  }

  /// An object with a box collider on the static body (add a body with `body`).
  SceneObject& box(const std::string& name, Vec2 position, Vec2 size, int layer = 0,
                   bool trigger = false) {
    SceneObject& o = object(name, position, layer);
    auto& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    c.setTrigger(trigger);
    return o;
  }

  RigidBody& body(SceneObject& o, BodyType type = BodyType::Dynamic) {
    auto& rb = o.addComponent<RigidBody>();
    rb.setBodyType(type);
    return rb;
  }

  ContactLog& logOn(SceneObject& o) { return o.addComponent<ContactLog>(log); }

  /// Runs `n` frames of one physics step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i)
      engine.runFrame(0.02f);
  }

  /// The log entries written since the last call.
  std::vector<std::string> drain() { return std::exchange(log, {}); }

  Engine engine;
  std::vector<std::string> log;
};

inline std::vector<std::string> names(const std::vector<QueryHit>& hits) {
  std::vector<std::string> out;
  for (const QueryHit& h : hits)
    out.push_back(h.collider->object().name());
  return out;
}

} // namespace gf::testing
