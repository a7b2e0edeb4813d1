/*
 * Mirrors one scene's bodies and colliders in a Box2D world, steps that world and writes the
 * result back to the transforms. Components live in reusable slots of record vectors, and Box2D
 * user data holds the slot plus one. Writes to transforms, settings and shapes only flag a slot; a
 * step then brings the flagged ones up to date before Box2D runs. Kinematic bodies without shapes
 * are integrated here instead of by Box2D. Contact hooks come last, when the transforms already
 * hold the new placement.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/one_way_platform.hpp"
#include "engine/physics/physics_module.hpp"
#include "engine/physics/physics_settings.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/world_bound.hpp"

namespace gf {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Frames that differ by less than this are the same shape (float noise of a turned object).
constexpr float kFrameTolerance = 1e-5f;
// Floor for a dynamic body's mass, so that a mass of zero or less still reaches Box2D as a
// positive one.
constexpr float kMinMass = 1e-4f;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

// A circle is checked by its radius and its single point, a polygon by each corner. One value out
// of bounds refuses the whole shape.
bool partsWithinWorld(const ShapeParts& parts) {
  for (int i = 0; i < parts.count; ++i) {
    const ShapePart& part = parts.parts[i];
    if (part.circle && !withinWorld(part.radius)) return false;
    for (int k = 0; k < (part.circle ? 1 : part.count); ++k)
      if (!withinWorld(part.points[k])) return false;
  }
  return true;
}
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType toB2(BodyType type) {
  switch (type) {
  case BodyType::Kinematic:
    return b2_kinematicBody;
  case BodyType::Static:
    return b2_staticBody;
  case BodyType::Dynamic:
    break;
  }
  return b2_dynamicBody;
}

// With a module the settings object is shared, so a later change to it shows in this world too.
// Without one the world gets defaults of its own.
std::shared_ptr<PhysicsSettings> settingsFor(Scene& scene) {
  if (auto* module = scene.engine().module<PhysicsModule>()) return module->settings();
  return std::make_shared<PhysicsSettings>();
}

// Returns the first active platform other than `leaving`, which is passed over even if it still
// reads as active.
const OneWayPlatform* oneWayOf(const SceneObject& object, const OneWayPlatform* leaving) {
  for (OneWayPlatform* p : object.getComponents<OneWayPlatform>())
    if (p != leaving && p->isActiveAndEnabled()) return p;
  return nullptr;
}

bool isPhysicsComponent(const Component& c) {
  const TypeInfo* t = c.type();
  return t == &typeInfoOf<BoxCollider>() || t == &typeInfoOf<CircleCollider>() ||
         t == &typeInfoOf<CapsuleCollider>() || t == &typeInfoOf<RigidBody>() ||
         t == &typeInfoOf<OneWayPlatform>();
}

// Counts any component that is not one of the five physics types, whether or not it overrides a
// contact hook.
bool hasListeners(const SceneObject& object) {
  for (const auto& c : object.components())
    if (!isPhysicsComponent(*c)) return true;
  return false;
}

} // namespace

// A root's placement is fully given by its local values, so the world matrix is worked out for
// children only. The parent is part of the stamp, which makes re-parenting show as a change.
TransformStamp TransformStamp::of(const Transform& t) {
  TransformStamp s;
  s.parent = t.parent();
  if (s.parent) {
    s.world = Affine2::of(t);
    return s;
  }
  s.position = t.localPosition();
  s.rotation = t.localRotation();
  s.scale = t.localScale();
  return s;
}

PhysicsWorld::PhysicsWorld(Scene& scene)
    : m_scene(scene), m_settings(settingsFor(scene)),
      m_world(std::make_unique<b2World>(toB2(m_settings->gravity))),
      m_contacts(std::make_unique<ContactTracker>(*this)) {
  m_world->SetContactListener(m_contacts.get());
  m_world->SetContactFilter(m_contacts.get());
  // Only `RigidBody::addForce` gives a body a force; Box2D's clearing of every body after each
  // step is then done only after a step that had one.
  m_world->SetAutoClearForces(false);
  // A default definition makes a static body at the origin. Its user data stays 0, so it is never
  // taken for a slot.
  b2BodyDef def;
  m_static = m_world->CreateBody(&def);
}

// Detaching comes first because it still reads velocities from the Box2D bodies.
PhysicsWorld::~PhysicsWorld() {
  detachAll();
  m_world->SetContactListener(nullptr);
  m_world->SetContactFilter(nullptr);
}

Vec2 PhysicsWorld::gravity() const { return fromB2(m_world->GetGravity()); }

// Box2D does not integrate sleeping bodies, so without waking them they would rest on under the
// old gravity.
void PhysicsWorld::setGravity(Vec2 gravity) {
  m_world->SetGravity(toB2(gravity));
  for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext())
    b->SetAwake(true);
}

// Returning `size` tells the caller to append an element to its vectors. With 5 slots and free
// slots 1 and 3 it returns 3; with no free slot it returns 5.
int PhysicsWorld::allocate(std::vector<int>& freeSlots, std::size_t size) const {
  if (freeSlots.empty()) return static_cast<int>(size);
  const int slot = freeSlots.back();
  freeSlots.pop_back();
  return slot;
}

// Registration

void PhysicsWorld::addCollider(Collider& collider) {
  if (collider.m_world) return;
  const int slot = allocate(m_freeColliders, m_colliders.size());
  if (slot == static_cast<int>(m_colliders.size())) {
    m_colliders.emplace_back();
    m_listeners.emplace_back();
    m_colliderLooks.emplace_back();
  }
  // The record must know its collider before the owner is set, as that compares their objects. No
  // fixture is made here; that is left to `build`.
  ColliderRecord& record = m_colliders[slot];
  record = {};
  m_listeners[slot] = {};
  m_colliderLooks[slot] = 1;
  record.collider = &collider;
  setOwner(record, ownerFor(collider));
  collider.m_world = this;
  collider.m_slot = slot;
  m_dirty = true;
}

void PhysicsWorld::removeCollider(Collider& collider) {
  if (collider.m_world != this) return;
  // The fixtures go while the record and the collider's slot are still valid. The emptied record
  // stays in the vector, and the loops skip it by its null collider.
  ColliderRecord& record = m_colliders[collider.m_slot];
  destroyFixtures(record);
  record = {};
  m_freeColliders.push_back(collider.m_slot);
  collider.m_world = nullptr;
  collider.m_slot = -1;
}

void PhysicsWorld::addBody(RigidBody& rb) {
  if (rb.m_world) return;
  const int slot = allocate(m_freeBodies, m_bodies.size());
  if (slot == static_cast<int>(m_bodies.size())) {
    m_bodies.emplace_back();
    m_bodyLooks.emplace_back();
    m_b2Bodies.emplace_back();
  }
  BodyRecord& record = m_bodies[slot];
  record = {};
  record.rigidBody = &rb;
  // Remembers what the Box2D body is created with; `applySettings` compares later writes against
  // it.
  record.applied = rb.settings();

  b2BodyDef def;
  def.type = toB2(rb.bodyType());
  const SceneObject& o = rb.object();
  def.gravityScale = bounded(rb.gravityScale(), "gravity scale", o);
  // Box2D asserts on negative damping.
  def.linearDamping = std::max(bounded(rb.linearDamping(), "linear damping", o), 0.0f);
  def.angularDamping = std::max(bounded(rb.angularDamping(), "angular damping", o), 0.0f);
  def.fixedRotation = rb.freezeRotation();
  // Components hold degrees and Box2D radians: 180 degrees per second becomes about 3.14.
  if (rb.bodyType() != BodyType::Static) {
    def.linearVelocity = toB2(bounded(rb.m_velocity, "velocity", o));
    def.angularVelocity = bounded(rb.m_angularVelocity, "angular velocity", o) * kDegToRad;
  }
  // Stored as slot plus one, so that 0 can mean no slot.
  def.userData.pointer = static_cast<std::uintptr_t>(slot) + 1;
  record.body = m_world->CreateBody(&def);
  m_b2Bodies[slot] = record.body;
  bareMayChange(slot);
  rb.m_world = this;
  rb.m_slot = slot;
  rb.m_body = record.body;
  // A transform has one watcher at a time. If another holds the place, this body stays unwatched
  // and its transform is compared at every step. The flag must be set before `place`, which reads
  // it.
  if (!rb.transform().watcher()) {
    rb.transform().setWatcher(this, slot);
    record.watching = true;
  }
  place(record, Affine2::of(rb.transform()));
  m_massDirty = true;
  // Owners are not changed here. The object is queued, and the next step or flush re-evaluates the
  // colliders on it and below.
  m_ownerChanges.emplace_back(rb.object());
  m_dirty = true;
}

void PhysicsWorld::removeBody(RigidBody& rb) {
  if (rb.m_world != this) return;
  BodyRecord& record = m_bodies[rb.m_slot];
  // The velocities are kept on the component, so a body that registers again goes on with them.
  rb.m_velocity = fromB2(record.body->GetLinearVelocity());
  rb.m_angularVelocity = record.body->GetAngularVelocity() * kRadToDeg;
  // Its shapes go to the next body up (or the static body) at the next build.
  for (const int slot : std::vector<int>(record.colliders)) {
    // The loop runs over a copy because destroying fixtures erases the slot from the record's own
    // list. This has to precede `DestroyBody`, which would free the fixtures and leave the
    // collider records with dangling pointers.
    ColliderRecord& c = m_colliders[slot];
    destroyFixtures(c);
    setOwner(c, nullptr);
    rebuildAtNextStep(slot);
  }
  if (record.watching) rb.transform().setWatcher(nullptr);
  m_world->DestroyBody(record.body);
  bareMayChange(rb.m_slot);
  record = {};
  m_b2Bodies[rb.m_slot] = nullptr;
  m_freeBodies.push_back(rb.m_slot);
  rb.m_world = nullptr;
  rb.m_slot = -1;
  rb.m_body = nullptr;
  m_ownerChanges.emplace_back(rb.object());
  m_dirty = true;
}

// Searches the object first and then its ancestors, nearest first. Bodies not registered with a
// world are passed over, so a disabled one hands its colliders to the next body up.
RigidBody* PhysicsWorld::bodyFor(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const auto& c : t->object().components())
      if (c->type() == &typeInfoOf<RigidBody>())
        if (auto* rb = static_cast<RigidBody*>(c.get()); rb->m_world) return rb;
  return nullptr;
}

bool PhysicsWorld::wantsContacts(const Collider& collider) const {
  if (hasListeners(collider.object())) return true;
  const RigidBody* rb = bodyFor(collider.object());
  return rb && &rb->object() != &collider.object() && hasListeners(rb->object());
}

// The answer is kept per slot for one round, so the walk up the hierarchy is done once however
// many contacts the collider has in that round.
bool PhysicsWorld::wantsContacts(int slot, std::uint32_t round) {
  ListenerMemo& memo = m_listeners[slot];
  if (memo.round != round) {
    memo.round = round;
    memo.listened = wantsContacts(*m_colliders[slot].collider);
  }
  return memo.listened;
}

// A body in another world cannot carry fixtures of this one, so such a collider counts as having
// no owner here.
RigidBody* PhysicsWorld::ownerFor(const Collider& collider) const {
  RigidBody* rb = bodyFor(collider.object());
  return rb && rb->m_world == this ? rb : nullptr;
}

// Each collider record caches a bare pointer to its platform, so all records of the object must be
// updated when a platform comes or goes.
void PhysicsWorld::oneWayChanged(SceneObject& object, const OneWayPlatform* leaving) {
  const OneWayPlatform* platform = oneWayOf(object, leaving);
  for (ColliderRecord& record : m_colliders)
    if (record.collider && &record.collider->object() == &object) record.oneWay = platform;
}

void PhysicsWorld::refilterLayers(int a, int b) {
  for (ColliderRecord& record : m_colliders)
    if (record.collider && (record.layer == a || record.layer == b)) refilter(record);
}

// A shape that is not built has no contacts to filter and takes its layer in `build`. The body is
// woken because Box2D does not update contacts between bodies that are both asleep.
void PhysicsWorld::refilter(ColliderRecord& record) {
  if (!record.body) return;
  for (int i = 0; i < record.fixtureCount; ++i)
    record.fixtures[i]->Refilter();
  record.body->SetAwake(true);
  findPairsAtNextStep(*record.body);
}

void PhysicsWorld::findPairsAtNextStep(b2Body& body) {
  // Refilter and SetType only mark the proxies; Box2D looks for their new pairs at the start
  // of the next step only after a SetTransform (or a new fixture), else one step later.
  body.SetTransform(body.GetPosition(), body.GetAngle());
}

const ColliderRecord& PhysicsWorld::recordOf(const b2Fixture* fixture) const {
  static const ColliderRecord kNone;
  // Box2D offers user data on mutable fixtures only.
  const std::uintptr_t id = const_cast<b2Fixture*>(fixture)->GetUserData().pointer;
  // User data 4 names slot 3. An id of 0 or past the end gives the shared empty record, so callers
  // can read the result without a null check.
  if (id == 0 || id > m_colliders.size()) return kNone;
  return m_colliders[id - 1];
}

// Handing over objects that moved to another scene (kept across scene loads).

bool PhysicsWorld::handedOver(RigidBody& rb) {
  Scene& home = rb.object().scene();
  if (&home == &m_scene) return false;
  // Removal must come first: `addBody` returns at once while the component still has a world. It
  // also stores the velocity that the new world starts from. After a true result the caller must
  // leave the emptied record alone.
  removeBody(rb);
  home.system<PhysicsWorld>().addBody(rb);
  return true;
}

bool PhysicsWorld::handedOver(Collider& c) {
  Scene& home = c.object().scene();
  if (&home == &m_scene) return false;
  removeCollider(c);
  home.system<PhysicsWorld>().addCollider(c);
  return true;
}

void PhysicsWorld::detachAll() {
  // The Box2D world goes with this one; components that live on elsewhere re-register there.
  std::vector<RigidBody*> bodies;
  // Every component is unhooked before any registers elsewhere, because registration is refused
  // while its world pointer is set.
  std::vector<Collider*> colliders;
  for (BodyRecord& record : m_bodies)
    if (RigidBody* rb = record.rigidBody) {
      rb->m_velocity = fromB2(record.body->GetLinearVelocity());
      if (record.watching) rb->transform().setWatcher(nullptr);
      rb->m_world = nullptr;
      rb->m_slot = -1;
      rb->m_body = nullptr;
      bodies.push_back(rb);
    }
  for (ColliderRecord& record : m_colliders)
    if (Collider* c = record.collider) {
      c->m_world = nullptr;
      c->m_slot = -1;
      colliders.push_back(c);
    }
  // Bodies go first, so that the colliders find their owners in the new world.
  for (RigidBody* rb : bodies)
    if (&rb->scene() != &m_scene && rb->isActiveAndEnabled())
      rb->scene().system<PhysicsWorld>().addBody(*rb);
  for (Collider* c : colliders)
    if (&c->scene() != &m_scene && c->isActiveAndEnabled())
      c->scene().system<PhysicsWorld>().addCollider(*c);
}

// Keeping bodies and shapes in step with the transforms

void PhysicsWorld::step(float dt) {
  // A step of no length is refused here, since `startMoves` divides by `dt`.
  if (dt <= 0) return;
  // The order matters. Syncing may change body kinds and fixtures, which decide who is set aside.
  // Moves must be velocities before either stepping call and are undone after both. Transforms are
  // written before the contact hooks, which may read them.
  syncTransforms();
  startMoves(dt);
  setBareBodiesAside();
  m_world->Step(dt, kVelocityIterations, kPositionIterations);
  if (std::exchange(m_forcesApplied, false)) m_world->ClearForces();
  stepBareBodies(dt);
  finishMoves();
  writeBack();
  m_contacts->dispatch();
}

void PhysicsWorld::syncTransforms() {
  refreshOwners();
  // Until an object leaves the scene, every component here is still at home.
  const bool anyLeft = m_scene.departures() != m_departuresSeen;
  m_departuresSeen = m_scene.departures();
  // Until an object changes its layer, every built shape is still on its object's layer.
  const bool layersChanged = m_scene.layerChanges() != m_layerChangesSeen;
  m_layerChangesSeen = m_scene.layerChanges();
  // Normally only flagged slots are visited. After a departure every slot is, since any component
  // may have to be handed to another world. Bodies come before colliders because collider frames
  // are computed from body poses.
  for (std::size_t i = 0; i < m_bodies.size(); ++i)
    if (RigidBody* rb = (anyLeft || m_bodyLooks[i]) ? m_bodies[i].rigidBody : nullptr;
        rb && !(anyLeft && handedOver(*rb)))
      syncBody(static_cast<int>(i));
  const bool everyCollider = anyLeft || layersChanged;
  for (std::size_t i = 0; i < m_colliders.size(); ++i)
    if (Collider* c = (everyCollider || m_colliderLooks[i]) ? m_colliders[i].collider : nullptr;
        c && !(anyLeft && handedOver(*c)))
      syncCollider(static_cast<int>(i), layersChanged);
  applyMasses();
  m_dirty = false;
}

// Builds the shapes marked dirty without a step. Bodies are not moved to their transforms here,
// and written shape fields wait for the next sync.
void PhysicsWorld::flush() {
  if (!m_dirty) return;
  refreshOwners();
  for (std::size_t i = 0; i < m_colliders.size(); ++i)
    if (m_colliders[i].collider && m_colliders[i].dirty)
      build(static_cast<int>(i), frameOf(m_colliders[i]));
  applyMasses();
  m_dirty = false;
}

// The world-wide flag spares the scan when no body changed. Masses wait until all shapes are
// built, so a body with several new shapes is weighed once.
void PhysicsWorld::applyMasses() {
  if (!m_massDirty) return;
  m_massDirty = false;
  for (BodyRecord& record : m_bodies)
    if (record.rigidBody && record.massDirty) applyMass(record);
}

void PhysicsWorld::refreshOwners() {
  // A body that came or went changes the owner of colliders on its object and below only.
  for (const Ref<SceneObject>& root : std::exchange(m_ownerChanges, {}))
    if (SceneObject* o = root.get()) refreshOwnersUnder(*o);
}

void PhysicsWorld::refreshOwnersUnder(SceneObject& object) {
  for (const auto& component : object.components()) {
    const auto* c = dynamic_cast<Collider*>(component.get());
    // A collider that is not registered here has no slot in these vectors.
    if (!c || c->m_world != this) continue;
    ColliderRecord& record = m_colliders[c->m_slot];
    RigidBody* owner = ownerFor(*c);
    if (owner != record.owner) rebuildAtNextStep(c->m_slot);
    setOwner(record, owner); // the slot too: a body that left and came back may have another
  }
  for (Transform* child : object.transform().children())
    refreshOwnersUnder(child->object());
}

void PhysicsWorld::syncBody(int slot) {
  BodyRecord& record = m_bodies[slot];
  if (record.settingsWritten) {
    record.settingsWritten = false;
    applySettings(record);
  }
  // While the stamp holds, no watched write has come since it was taken and the transform is not
  // even read. Otherwise an equal stamp only renews the flags, which matters because `place` would
  // wake the body.
  m_bodyLooks[slot] = !record.stampHolds;
  if (record.stampHolds) return;
  const Transform& t = record.rigidBody->transform();
  if (TransformStamp::of(t) != record.stamp)
    place(record, Affine2::of(t));
  else
    stamped(record);
}

void PhysicsWorld::stamped(BodyRecord& record) {
  // A child's world placement follows its parents, which nobody tells of; and a stamp holding
  // a NaN never equals itself, so such a body is placed again at every step.
  record.stampHolds = record.watching && !record.stamp.parent && record.stamp == record.stamp;
  // A setting written since the last sync keeps the slot flagged even when the placement is known.
  m_bodyLooks[slotOf(record)] = !record.stampHolds || record.settingsWritten;
}

// Works by pointer difference, so the record must be an element of `m_bodies` and not a copy.
int PhysicsWorld::slotOf(const BodyRecord& record) const {
  return static_cast<int>(&record - m_bodies.data());
}

void PhysicsWorld::transformWritten(int slot) {
  m_bodies[slot].stampHolds = false;
  m_bodyLooks[slot] = 1;
}

void PhysicsWorld::settingsWritten(int slot) {
  m_bodies[slot].settingsWritten = true;
  m_bodyLooks[slot] = 1;
}

void PhysicsWorld::rebuildAtNextStep(int slot) {
  m_colliders[slot].dirty = true;
  m_colliderLooks[slot] = 1; // else the step would not look at it
}

// Weaker than `dirty`: the next sync compares the fields and rebuilds only if a value really
// differs, while `dirty` forces the rebuild.
void PhysicsWorld::shapeWritten(int slot) {
  m_colliders[slot].shapeWritten = true;
  m_colliderLooks[slot] = 1;
}

// The slot is cached beside the pointer and goes stale when the body registers again, so call this
// again even if the owner is the same.
void PhysicsWorld::setOwner(ColliderRecord& record, RigidBody* owner) {
  record.owner = owner;
  record.ownerSlot = owner ? owner->m_slot : -1;
  record.onOwnBody = owner && &owner->object() == &record.collider->object();
}

void PhysicsWorld::applySettings(BodyRecord& record) {
  const BodySettings now = record.rigidBody->settings();
  // Writing the same value again ends here and does not wake the body.
  if (now == record.applied) return;
  b2Body& body = *record.body;
  if (now.type != record.applied.type) {
    body.SetType(toB2(now.type));
    findPairsAtNextStep(body);
    bareMayChange(record.rigidBody->m_slot);
  }
  body.SetAwake(true); // a sleeping body would not feel its new gravity scale or damping
  const SceneObject& o = record.rigidBody->object();
  body.SetGravityScale(bounded(now.gravityScale, "gravity scale", o));
  body.SetLinearDamping(std::max(bounded(now.linearDamping, "linear damping", o), 0.0f));
  body.SetAngularDamping(std::max(bounded(now.angularDamping, "angular damping", o), 0.0f));
  body.SetFixedRotation(now.freezeRotation);
  record.applied = now;
  // Box2D recomputes the mass from density when the type or the fixed rotation changes, so the
  // wanted mass has to be applied again.
  record.massDirty = true;
  m_massDirty = true;
}

// Splits the world placement into a rigid pose, which a Box2D body can hold, and a remaining shape
// frame with scale and mirror. An unturned object at (3, 0) with scale 2 gets the pose (3, 0) and
// a frame that doubles its shapes.
void PhysicsWorld::place(BodyRecord& record, const Affine2& world) {
  Pose pose = poseOf(world);
  const SceneObject& o = record.rigidBody->object();
  pose.position = bounded(pose.position, "position", o);
  pose.angle = bounded(pose.angle, "rotation", o);
  const Transform& t = record.rigidBody->transform();
  record.stamp = TransformStamp::of(t);
  stamped(record);
  record.pose = pose;
  record.rotation = t.rotation();
  const Affine2 shapeFrame = Affine2::rigid(pose.position, pose.angle).inverse() * world;
  // Moving or turning alone leaves this frame the same up to float noise, so shapes are kept. A
  // real change raises the version, by which colliders on the body's own object notice it, and
  // flags the slots to be looked at.
  if (!shapeFrame.nearlyEquals(record.shapeFrame, kFrameTolerance)) {
    record.shapeFrame = shapeFrame;
    ++record.shapeFrameVersion;
    for (const int slot : record.colliders)
      m_colliderLooks[slot] = 1;
  }
  record.body->SetTransform(toB2(pose.position), pose.angle);
  record.body->SetAwake(true); // what it now overlaps may be asleep
}

// Takes the transform over at once instead of at the next step.
void PhysicsWorld::placeBody(RigidBody& rb) {
  if (rb.m_world != this) return;
  place(m_bodies[rb.m_slot], Affine2::of(rb.transform()));
}

void PhysicsWorld::applyMass(BodyRecord& record) {
  record.massDirty = false;
  b2Body& body = *record.body;
  if (body.GetType() != b2_dynamicBody) return;
  // Box2D spreads density over the solid shapes; scale it to the wanted total.
  body.ResetMassData();
  b2MassData data;
  body.GetMassData(&data);
  const float mass =
      std::max(bounded(record.rigidBody->mass(), "mass", record.rigidBody->object()), kMinMass);
  // If the shapes weigh 4 with inertia 2 and the wanted mass is 10, the factor is 2.5 and the
  // inertia becomes 5. The centre of mass is unchanged.
  if (data.mass > 0) {
    data.I *= mass / data.mass;
    data.mass = mass;
  } else {
    // Shapes that weigh nothing leave the mass at the body's origin with no inertia, so torque and
    // contacts do not turn the body.
    data = {mass, b2Vec2_zero, 0};
  }
  body.SetMassData(&data);
}

// The static body sits at the origin, so without an owner the world placement is the frame. For a
// child the body's pose is taken out: body at (5, 0) and collider at (7, 0), both unturned, give a
// shift of (2, 0). The owner must be registered, as its slot is used as an index.
Affine2 PhysicsWorld::frameOf(const ColliderRecord& record) const {
  if (!record.owner) return Affine2::of(record.collider->transform());
  const BodyRecord& body = m_bodies[record.owner->m_slot];
  if (record.onOwnBody) return body.shapeFrame;
  return Affine2::rigid(body.pose.position, body.pose.angle).inverse() *
         Affine2::of(record.collider->transform());
}

void PhysicsWorld::syncCollider(int slot, bool layersChanged) {
  ColliderRecord& record = m_colliders[slot];
  const Collider& c = *record.collider;
  if (!record.onOwnBody) {
    // A collider on a child follows re-parenting to the nearest body above it.
    if (RigidBody* owner = ownerFor(c); owner != record.owner) {
      setOwner(record, owner);
      record.dirty = true;
    }
  }
  // A collider on a child is looked at in every step, the others after a change only.
  m_colliderLooks[slot] = !record.onOwnBody;
  // Unwritten fields still hold what the shape was built from.
  const bool sameShape =
      !record.dirty &&
      (!record.shapeWritten || (c.offset() == record.offset && c.isTrigger() == record.trigger &&
                                c.shapeParams() == record.params));
  record.shapeWritten = false;
  // Shapes on their own body's object move with it; only a new scale or mirror can change them.
  const bool moved =
      !record.onOwnBody || record.shapeFrameVersion != m_bodies[record.ownerSlot].shapeFrameVersion;
  if (!sameShape || moved) {
    const Affine2 frame = frameOf(record);
    // A child that keeps its place relative to its body gives nearly the same frame at each step,
    // so its fixtures and contacts survive. Changed fields rebuild whatever the frame is.
    if (!sameShape || !frame.nearlyEquals(record.frame, kFrameTolerance)) {
      build(slot, frame);
      return;
    }
    // The difference was within tolerance; noting the version stops the comparison from repeating.
    if (record.onOwnBody) record.shapeFrameVersion = m_bodies[record.ownerSlot].shapeFrameVersion;
  }
  // Reached only by shapes that were kept, since `build` reads the layer itself.
  if (layersChanged && c.object().layer() != record.layer) setLayer(record, c.object().layer());
}

void PhysicsWorld::build(int slot, const Affine2& frame) {
  ColliderRecord& record = m_colliders[slot];
  destroyFixtures(record);
  const Collider& c = *record.collider;
  // These copies are what later syncs compare against, so a value that affects the fixtures must
  // be recorded here as well.
  record.frame = frame;
  record.offset = c.offset();
  record.trigger = c.isTrigger();
  record.params = c.shapeParams();
  record.layer = c.object().layer();
  record.oneWay = oneWayOf(c.object(), nullptr);
  record.dirty = false;
  record.body = record.owner ? record.owner->m_body : m_static;

  ShapeParts parts;
  c.shapeParts(frame, parts);
  if (!partsWithinWorld(parts)) {
    // No shape at all rather than one Box2D cannot hold.
    reportBound("a corner of the collider", c.object());
    parts.count = 0;
  }
  b2FixtureDef def;
  def.isSensor = c.isTrigger();
  // Solid shapes share one density, so mass follows area until `applyMass` scales the total.
  // Triggers add no weight.
  def.density = c.isTrigger() ? 0.0f : 1.0f;
  def.userData.pointer = static_cast<std::uintptr_t>(slot) + 1;
  b2PolygonShape polygon;
  b2CircleShape circle;
  for (int i = 0; i < parts.count; ++i) {
    const ShapePart& part = parts.parts[i];
    if (part.circle) {
      circle.m_p = toB2(part.points[0]);
      circle.m_radius = part.radius;
      def.shape = &circle;
    } else {
      // A polygon part may have four corners at most.
      b2Vec2 points[4];
      for (int k = 0; k < part.count; ++k)
        points[k] = toB2(part.points[k]);
      polygon.Set(points, part.count);
      def.shape = &polygon;
    }
    // Box2D clones the shape, which is why one polygon and one circle can serve all parts.
    record.fixtures[record.fixtureCount++] = record.body->CreateFixture(&def);
  }
  if (parts.count > 0) bareMayChange(*record.body);
  if (record.owner) {
    BodyRecord& body = m_bodies[record.owner->m_slot];
    record.shapeFrameVersion = body.shapeFrameVersion;
    body.colliders.push_back(slot);
    body.massDirty = true;
    m_massDirty = true;
  }
}

void PhysicsWorld::destroyFixtures(ColliderRecord& record) {
  // Box2D reports the end of each touching contact from DestroyFixture.
  for (int i = 0; i < record.fixtureCount; ++i)
    record.body->DestroyFixture(record.fixtures[i]);
  if (record.fixtureCount > 0) bareMayChange(*record.body);
  record.fixtureCount = 0;
  if (record.owner && record.body && record.body != m_static) {
    BodyRecord& body = m_bodies[record.owner->m_slot];
    const int slot = record.collider->m_slot;
    std::erase(body.colliders, slot);
    body.massDirty = true;
    m_massDirty = true;
  }
  // A null body marks the shape as not built.
  record.body = nullptr;
}

void PhysicsWorld::setLayer(ColliderRecord& record, int layer) {
  record.layer = layer;
  refilter(record);
}

// Kinematic moves and writing back

void PhysicsWorld::requestMove(RigidBody& rb, std::optional<Vec2> position,
                               std::optional<float> radians) {
  if (rb.m_world != this) return;
  BodyRecord& record = m_bodies[rb.m_slot];
  // A later request replaces only the target it names, so a move and a turn can come from separate
  // calls. The slot is queued once.
  if (position) record.moveTo = position;
  if (radians) record.turnTo = radians;
  if (record.moveQueued) return;
  record.moveQueued = true;
  m_moveQueue.push_back(rb.m_slot);
}

void PhysicsWorld::startMoves(float dt) {
  for (const int slot : m_moveQueue) {
    BodyRecord& record = m_bodies[slot];
    // The body may have left since its request, and another may have taken the slot; the reset
    // record then holds no target.
    if (!record.rigidBody || (!record.moveTo && !record.turnTo)) continue;
    b2Body& body = *record.body;
    record.savedVelocity = fromB2(body.GetLinearVelocity());
    record.savedAngular = body.GetAngularVelocity();
    // Picks the velocity that reaches the target in one step: from (1, 0) to (2, 0) in 0.02 s it
    // is (50, 0). The part that was not requested keeps its own velocity. Box2D limits the
    // movement per step, so a distant target is not reached.
    record.moveVelocity =
        record.moveTo ? (*record.moveTo - fromB2(body.GetPosition())) / dt : record.savedVelocity;
    record.moveAngular =
        record.turnTo ? (*record.turnTo - body.GetAngle()) / dt : record.savedAngular;
    const SceneObject& o = record.rigidBody->object();
    record.moveVelocity = bounded(record.moveVelocity, "move velocity", o);
    record.moveAngular = bounded(record.moveAngular, "turn velocity", o);
    body.SetLinearVelocity(toB2(record.moveVelocity));
    body.SetAngularVelocity(record.moveAngular);
    body.SetAwake(true);
    record.moveTo.reset();
    record.turnTo.reset();
    record.moving = true;
  }
}

// Only queues a check. During a rebuild a body can be without fixtures for a moment, so the
// decision waits until the step.
void PhysicsWorld::bareMayChange(int slot) { m_bareChecks.push_back(slot); }

void PhysicsWorld::bareMayChange(b2Body& body) {
  // The static body carries no slot; it is never set aside.
  if (const std::uintptr_t id = body.GetUserData().pointer) bareMayChange(static_cast<int>(id - 1));
}

void PhysicsWorld::setBareBodiesAside() {
  // Every other body kept its kind and shapes since the last step, so its state is still right.
  // Checking in slot order calls SetEnabled in the order a scan of every body would.
  std::sort(m_bareChecks.begin(), m_bareChecks.end());
  m_bareChecks.erase(std::unique(m_bareChecks.begin(), m_bareChecks.end()), m_bareChecks.end());
  for (const int slot : m_bareChecks) {
    BodyRecord& record = m_bodies[slot];
    // The list is kept sorted, which this search relies on.
    const auto at = std::lower_bound(m_bareSlots.begin(), m_bareSlots.end(), slot);
    const bool listed = at != m_bareSlots.end() && *at == slot;
    b2Body* body = record.rigidBody ? record.body : nullptr;
    // Such a body can touch nothing, so it is disabled in Box2D, whose step skips it, and moved by
    // `stepBareBodies`.
    const bool bare = body && body->GetType() == b2_kinematicBody && !body->GetFixtureList();
    if (bare && !listed) m_bareSlots.insert(at, slot);
    if (!bare && listed) m_bareSlots.erase(at);
    // Enabled has to be the opposite of bare; if it already is, nothing is switched and the sleep
    // count goes on.
    if (!body || body->IsEnabled() != bare) continue;
    body->SetEnabled(!bare);
    record.bareSleepTime = 0;
  }
  m_bareChecks.clear();
}

void PhysicsWorld::stepBareBodies(float dt) {
  // As b2Island::Solve steps a body alone in its island: speeds clamped, positions integrated,
  // and asleep once at rest for long enough.
  constexpr float kLinearSleep = b2_linearSleepTolerance * b2_linearSleepTolerance;
  constexpr float kAngularSleep = b2_angularSleepTolerance * b2_angularSleepTolerance;
  const float h = dt;
  // The world is locked during its step, so the bodies set aside are still the disabled ones.
  for (const int slot : m_bareSlots) {
    BodyRecord& record = m_bodies[slot];
    b2Body& body = *record.body;
    if (!body.IsAwake()) {
      record.bareSleepTime = 0; // waking starts the count anew
      continue;
    }
    b2Vec2 c = body.GetPosition(); // the centre: a body without shapes has it at its origin
    float a = body.GetAngle();
    b2Vec2 v = body.GetLinearVelocity();
    float w = body.GetAngularVelocity();
    const b2Vec2 translation = h * v;
    // With Box2D's default limit of 2 units per step, a speed of 300 over 0.02 s would move 6
    // units and is cut to 100. Gravity and damping are absent because Box2D applies them to
    // dynamic bodies only.
    if (b2Dot(translation, translation) > b2_maxTranslationSquared)
      v *= b2_maxTranslation / translation.Length();
    const float rotation = h * w;
    if (rotation * rotation > b2_maxRotationSquared) w *= b2_maxRotation / b2Abs(rotation);
    c += h * v;
    a += h * w;
    body.SetLinearVelocity(v);
    body.SetAngularVelocity(w);
    body.SetTransform(c, a);
    if (!body.IsSleepingAllowed() || w * w > kAngularSleep || b2Dot(v, v) > kLinearSleep) {
      record.bareSleepTime = 0;
    } else {
      record.bareSleepTime += h;
      if (record.bareSleepTime >= b2_timeToSleep) {
        body.SetAwake(false);
        record.bareSleepTime = 0; // as Box2D's own count, which sleeping clears
      }
    }
  }
}

void PhysicsWorld::finishMoves() {
  for (const int slot : std::exchange(m_moveQueue, {})) {
    BodyRecord& record = m_bodies[slot];
    // Cleared for skipped slots too, or a later request would never be queued again.
    record.moveQueued = false;
    if (!record.rigidBody || !record.moving) continue;
    record.moving = false;
    b2Body& body = *record.body;
    // Keep what forces and contacts did during the step, drop the move itself.
    const Vec2 change = fromB2(body.GetLinearVelocity()) - record.moveVelocity;
    // With a saved velocity of 3, a move velocity of 50 and 48 after the step, the change is -2
    // and the body goes on with 1.
    body.SetLinearVelocity(toB2(record.savedVelocity + change));
    body.SetAngularVelocity(record.savedAngular + body.GetAngularVelocity() - record.moveAngular);
  }
}

void PhysicsWorld::writeBack() {
  for (std::size_t i = 0; i < m_b2Bodies.size(); ++i) {
    const b2Body* b = m_b2Bodies[i];
    // Static and sleeping bodies were not moved by the step, so their transforms need no write.
    if (!b || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
    const b2Body& body = *b;
    BodyRecord& record = m_bodies[i];
    const Pose now{fromB2(body.GetPosition()), body.GetAngle()};
    if (now == record.pose) continue;
    Transform& t = record.rigidBody->transform();
    // Box2D knows no depth, so z is taken from the transform.
    t.setPosition({now.position.x, now.position.y, t.position().z});
    // Only the turn since the last pose is put in front of the stored rotation, so a tilt or a
    // half turn about y survives. From 0.1 to 0.2 radians it adds about 5.7 degrees.
    if (now.angle != record.pose.angle)
      t.setRotation(Quat::axisAngle({0, 0, 1}, (now.angle - record.pose.angle) * kRadToDeg) *
                    record.rotation);
    record.rotation = t.rotation();
    record.pose = now;
    // Taken after the writes, so the next sync knows this placement and does not place and wake
    // the body again.
    record.stamp = TransformStamp::of(t);
    stamped(record);
  }
}

// The axes are limited separately, so a clamped vector may point another way.
Vec2 PhysicsWorld::bounded(Vec2 v, const char* what, const SceneObject& object) {
  return {bounded(v.x, what, object), bounded(v.y, what, object)};
}

float PhysicsWorld::bounded(float v, const char* what, const SceneObject& object) {
  if (withinWorld(v)) return v;
  reportBound(what, object);
  return clampToWorld(v);
}

void PhysicsWorld::reportBound(const char* what, const SceneObject& object) {
  // Logged once per world; a body that stays out of bounds could otherwise repeat the message at
  // every step.
  if (m_reportedBound) return;
  m_reportedBound = true;
  Log::error(std::string("physics: ") + what + " of '" + object.path() +
             "' is not a number or beyond the world bound of 1e6 units; clamped or left out");
}

} // namespace gf
