#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/ref.hpp"
#include "engine/physics/collision.hpp"

namespace gf {

class Collider;
class PhysicsWorld;

/// Box2D's contact filter and listener for one world. During a step it only records which
/// collider pairs touch (Box2D forbids changes to the world inside its callbacks); `dispatch`
/// then calls the components' trigger and collision hooks.
///
/// A pair of colliders touches while any of their fixture contacts does (a capsule has three
/// fixtures). Begin, stay and end follow from comparing that state with the last dispatch, so a
/// shape rebuilt between two steps stays one contact.
class ContactTracker final : public b2ContactFilter, public b2ContactListener {
public:
  explicit ContactTracker(PhysicsWorld& world) : m_world(world) {}

  /// Whether the layers of the two fixtures collide (the global collision matrix).
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  /// A fixture contact starts touching: its collider pair touches.
  void BeginContact(b2Contact* contact) override;
  /// A fixture contact stops touching (also when a fixture is destroyed).
  void EndContact(b2Contact* contact) override;
  /// One-way platforms: a contact that starts outside the surface arc stays disabled until it
  /// ends (Box2D re-enables contacts before every pre-solve).
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  /// Calls the begin, stay and end hooks for the state after the last step, pair by pair in the
  /// order the colliders were created (the earlier of each pair first, then the other side).
  /// Hooks may create, destroy, enable and disable anything.
  void dispatch();

private:
  enum class Kind { Begin, Stay, End };

  struct KeyHash {
    std::size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& k) const {
      return std::hash<std::uint64_t>()(k.first * 0x9e3779b97f4a7c15ull ^ k.second);
    }
  };
  using Key = std::pair<std::uint64_t, std::uint64_t>;

  struct Pair {
    Key key;            // creation indices of a and b
    Ref<Collider> a, b; // a: the earlier created of the two
    // The same, and their slots in the world, for touching pairs (their shapes exist, so they
    // live and are registered).
    Collider* colliderA = nullptr;
    Collider* colliderB = nullptr;
    int slotA = -1, slotB = -1;
    std::vector<b2Contact*> contacts;
    bool trigger = false;
    bool reported = false; // touching at the last dispatch
    bool reportedTrigger = false;
    Vec2 relativeVelocity; // a's body velocity minus b's when the touch began
    bool free = false;
  };

  struct Event {
    Kind kind;
    bool trigger;
    Key key;
    Collider* a;
    Collider* b;
    Collision forA, forB;
  };

  Pair* pairOf(b2Contact* contact, bool create, bool* aIsFixtureA = nullptr);
  Pair* newPair(const Key& key, Collider* a, Collider* b);
  bool touching(const Pair& pair) const;
  void record(Pair& pair, std::vector<Event>& events);
  void fill(Event& event, const Pair& pair) const;
  void deliver(Collider& self, Collider& other, const Event& event, const Collision& info);
  void notify(SceneObject& object, Collider& other, const Event& event, const Collision& info);

  PhysicsWorld& m_world;
  std::vector<Pair> m_pairs;
  std::vector<std::size_t> m_freePairs;
  std::unordered_map<Key, std::size_t, KeyHash> m_index;
  std::unordered_set<b2Contact*> m_passing; // one-way contacts let through
  std::uint32_t m_round = 0;                // dispatches so far
};

} // namespace gf
