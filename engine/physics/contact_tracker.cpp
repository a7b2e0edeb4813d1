/*
 * Gathers Box2D's contact callbacks into one record per collider pair and later turns them into
 * component hook calls. During a step the callbacks keep each pair's list of fixture contacts and
 * decide which contacts one-way platforms let through. After the step, dispatch compares each pair
 * with what it last reported, collects all events, sorts them and only then calls hooks. Pairs are
 * keyed by creation index rather than by fixture or slot, so they outlast a rebuild of the shapes.
 */
#include "engine/physics/contact_tracker.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/one_way_platform.hpp"
#include "engine/physics/physics_settings.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace gf {
namespace {

Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

Vec2 velocityOf(const Collider& c) {
  const RigidBody* rb = c.attachedRigidbody();
  return rb ? rb->velocity() : Vec2{};
}

} // namespace

// Overriding this replaces Box2D's own category and mask filtering. It reads the layer stored in
// the record, not the object's current one, so a layer change counts only once the world has
// synced it.
bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return m_world.settings().matrix.collides(m_world.recordOf(a).layer, m_world.recordOf(b).layer);
}

namespace {

// User data holds the slot plus one, so a fixture without any gives -1.
int slotOf(const b2Fixture* fixture) {
  return static_cast<int>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer) - 1;
}

} // namespace

ContactTracker::Pair* ContactTracker::pairOf(b2Contact* contact, bool create, bool* aIsFixtureA) {
  Collider* a = m_world.recordOf(contact->GetFixtureA()).collider;
  Collider* b = m_world.recordOf(contact->GetFixtureB()).collider;
  if (!a || !b) return nullptr;
  int slotA = slotOf(contact->GetFixtureA());
  int slotB = slotOf(contact->GetFixtureB());
  // Box2D may hand over the two fixtures in either order; sorting by creation index makes both
  // orders find the same pair. With indices 7 and 3 the key is (3, 7) and aIsFixtureA becomes
  // false.
  const bool inOrder = a->creationIndex() < b->creationIndex();
  if (!inOrder) {
    std::swap(a, b);
    std::swap(slotA, slotB);
  }
  if (aIsFixtureA) *aIsFixtureA = inOrder;
  const Key key{a->creationIndex(), b->creationIndex()};
  auto it = m_index.find(key);
  if (it == m_index.end() && !create) return nullptr;
  Pair* pair = it != m_index.end() ? &m_pairs[it->second] : newPair(key, a, b);
  // A collider that was disabled and enabled again may have a new slot.
  pair->slotA = slotA;
  pair->slotB = slotB;
  return pair;
}

// Reuses a freed slot before growing the list. Growing can move the pairs, so a Pair pointer must
// not be kept past the next call.
ContactTracker::Pair* ContactTracker::newPair(const Key& key, Collider* a, Collider* b) {
  std::size_t slot = m_pairs.size();
  if (m_freePairs.empty())
    m_pairs.emplace_back();
  else {
    slot = m_freePairs.back();
    m_freePairs.pop_back();
  }
  Pair& pair = m_pairs[slot];
  pair = {};
  pair.key = key;
  pair.a = Ref<Collider>(a);
  pair.b = Ref<Collider>(b);
  pair.colliderA = a;
  pair.colliderB = b;
  m_index.emplace(key, slot);
  return &pair;
}

void ContactTracker::BeginContact(b2Contact* contact) {
  bool aIsFixtureA = true;
  Pair* pair = pairOf(contact, true, &aIsFixtureA);
  if (!pair) return;
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  // Only the first fixture contact sets the pair's kind and impact velocity. A pair still marked
  // as reported was touching at the last dispatch, as after a rebuild, so its velocity stays.
  if (pair->contacts.empty()) {
    pair->trigger = fa->IsSensor() || fb->IsSensor();
    // Velocities before the solver answers the impact.
    const Vec2 va = fromB2(fa->GetBody()->GetLinearVelocity());
    const Vec2 vb = fromB2(fb->GetBody()->GetLinearVelocity());
    if (!pair->reported) pair->relativeVelocity = aIsFixtureA ? va - vb : vb - va;
  }
  pair->contacts.push_back(contact);
}

void ContactTracker::EndContact(b2Contact* contact) {
  // Box2D may reuse the address for a later contact, which must not inherit the let-through state.
  m_passing.erase(contact);
  if (Pair* pair = pairOf(contact, false)) std::erase(pair->contacts, contact);
}

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold*) {
  const OneWayPlatform* platformA = m_world.recordOf(contact->GetFixtureA()).oneWay;
  const OneWayPlatform* platformB = m_world.recordOf(contact->GetFixtureB()).oneWay;
  if (!platformA && !platformB) return;
  // A held contact is tested again at each pre-solve, but one let through is not, so an object
  // halfway through a platform is not caught when the normal flips.
  if (!m_passing.contains(contact)) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // The normal runs from fixture A to fixture B, so platform B is asked about its reverse.
    const Vec2 aToB = fromB2(manifold.normal);
    const bool pass =
        (platformA && !platformA->admits(aToB)) || (platformB && !platformB->admits(-aToB));
    if (!pass) return;
    m_passing.insert(contact);
  }
  contact->SetEnabled(false);
}

bool ContactTracker::touching(const Pair& pair) const {
  if (m_passing.empty()) return !pair.contacts.empty();
  return std::any_of(pair.contacts.begin(), pair.contacts.end(),
                     [&](b2Contact* c) { return !m_passing.contains(c); });
}

void ContactTracker::dispatch() {
  // 1. Turn the state of every pair into events, before any hook can change it.
  ++m_round;
  std::vector<Event> events;
  for (std::size_t i = 0; i < m_pairs.size(); ++i) {
    Pair& pair = m_pairs[i];
    if (pair.free) continue;
    record(pair, events);
    // Pairs whose contacts are all let through are kept although nothing was reported, because
    // their EndContact is still to come.
    if (!pair.contacts.empty() || pair.reported) continue;
    m_index.erase(pair.key);
    pair = {};
    pair.free = true;
    m_freePairs.push_back(i);
  }
  // 2. Deliver them in creation order, whatever order Box2D found the pairs in.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& x, const Event& y) { return x.key < y.key; });
  // The sort is stable, so a pair that changed kind keeps its end before its new begin.
  for (const Event& e : events) {
    deliver(*e.a, *e.b, e, e.forA);
    deliver(*e.b, *e.a, e, e.forB);
  }
}

void ContactTracker::record(Pair& pair, std::vector<Event>& events) {
  const bool now = touching(pair);
  // Touching shapes belong to live, registered colliders; after the end, one side may be gone.
  Collider* a = now ? pair.colliderA : pair.a.get();
  Collider* b = now ? pair.colliderB : pair.b.get();
  // Slots are current only while the shapes touch, so the per-round memo is used then; after an
  // end the colliders are asked directly.
  auto wanted = [&] {
    if (now)
      return m_world.wantsContacts(pair.slotA, m_round) ||
             m_world.wantsContacts(pair.slotB, m_round);
    return m_world.wantsContacts(*a) || m_world.wantsContacts(*b);
  };
  auto emit = [&](Kind kind, bool trigger) {
    // A side destroyed since its shapes went away has no collider to hand over.
    if (!a || !b || !wanted()) return;
    events.push_back({kind, trigger, pair.key, a, b, {}, {}});
    if (!trigger) fill(events.back(), pair);
  };
  // A collider that turned trigger (or back) during the contact ends one kind, begins the other.
  if (now && pair.reported && pair.reportedTrigger != pair.trigger) {
    emit(Kind::End, pair.reportedTrigger);
    pair.reported = false;
  }
  if (now)
    emit(pair.reported ? Kind::Stay : Kind::Begin, pair.trigger);
  else if (pair.reported)
    emit(Kind::End, pair.reportedTrigger);
  // Updated even when nobody was listening: a listener added later in the same touch starts with a
  // stay, not a begin.
  pair.reported = now;
  if (now) pair.reportedTrigger = pair.trigger;
}

void ContactTracker::fill(Event& e, const Pair& pair) const {
  Collision& forA = e.forA;
  Collision& forB = e.forB;
  forA = {e.b, &e.b->object(), e.b->attachedRigidbody(), e.a, {}, {}, {}};
  forB = {e.a, &e.a->object(), e.a->attachedRigidbody(), e.b, {}, {}, {}};
  Vec2 sum;
  if (e.kind != Kind::End)
    for (b2Contact* contact : pair.contacts) {
      if (m_passing.contains(contact)) continue;
      b2WorldManifold manifold;
      contact->GetWorldManifold(&manifold);
      const bool aIsFixtureA = m_world.recordOf(contact->GetFixtureA()).collider == e.a;
      const Vec2 aToB = aIsFixtureA ? fromB2(manifold.normal) : -fromB2(manifold.normal);
      for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
        const Vec2 point = fromB2(manifold.points[i]);
        forA.contacts.push_back({point, -aToB, manifold.separations[i]});
        forB.contacts.push_back({point, aToB, manifold.separations[i]});
      }
      // Each contact weighs the same whatever its point count: normals (0, 1) and (1, 0) give
      // about (0.71, 0.71).
      sum += aToB;
    }
  forB.normal = sum.normalized();
  forA.normal = -forB.normal;
  const Vec2 relative =
      e.kind == Kind::Begin ? pair.relativeVelocity : velocityOf(*e.a) - velocityOf(*e.b);
  forA.relativeVelocity = relative;
  forB.relativeVelocity = -relative;
}

void ContactTracker::deliver(Collider& self, Collider& other, const Event& e,
                             const Collision& info) {
  SceneObject& own = self.object();
  // The collider's own object hears first, then the body's object if that is another one, so
  // nothing is told twice.
  notify(own, other, e, info);
  if (RigidBody* rb = self.attachedRigidbody(); rb && &rb->object() != &own)
    notify(rb->object(), other, e, info);
}

void ContactTracker::notify(SceneObject& object, Collider& other, const Event& e,
                            const Collision& info) {
  if (!object.activeInHierarchy() || object.destroying()) return;
  // Hooks may add components; destruction waits for the end of the frame.
  std::vector<Component*> targets;
  targets.reserve(object.components().size());
  for (const auto& c : object.components())
    targets.push_back(c.get());
  for (Component* c : targets) {
    // Checked just before each call, because an earlier hook may have disabled this component.
    if (!c->isActiveAndEnabled()) continue;
    object.scene().guard(*c, [&] {
      switch (e.kind) {
      case Kind::Begin:
        e.trigger ? c->onTriggerBegin(other) : c->onCollisionBegin(info);
        break;
      case Kind::Stay:
        e.trigger ? c->onTriggerStay(other) : c->onCollisionStay(info);
        break;
      case Kind::End:
        e.trigger ? c->onTriggerEnd(other) : c->onCollisionEnd(info);
        break;
      }
    });
  }
}

} // namespace gf
