#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/query.hpp"
#include "engine/physics/world_records.hpp"

class b2Body;
class b2Fixture;
class b2World;

namespace gf {

class Collider;
class ContactTracker;
class OneWayPlatform;
class RigidBody;
struct PhysicsSettings;

/// The physics of one scene: a Box2D world with a static body for colliders that have no
/// `RigidBody`, the bodies and shapes of the scene's physics components, the contact callbacks
/// and the queries. Get it with `scene.system<PhysicsWorld>()`; the physics module steps it.
///
/// Contacts need at least one dynamic body: static trigger zones see a dynamic player, two
/// static colliders (or a kinematic and a static one) never touch.
class PhysicsWorld : public SceneSystem, TransformWatcher {
public:
  /// Longest reach of a query in world units; longer (and infinite) distances are cut to it.
  static constexpr float kMaxDistance = 100000.0f;

  /// Settings come from the physics module when it is installed, else the defaults.
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  Scene& scene() const { return m_scene; }
  /// The engine-wide settings (the module's), read at every use.
  const PhysicsSettings& settings() const { return *m_settings; }
  /// This world's gravity in units/s².
  Vec2 gravity() const;
  /// Sets this world's gravity (units/s²) and wakes its bodies; the module sets every world's.
  void setGravity(Vec2 gravity);

  /// One physics step of `dt` seconds: transforms to bodies, the Box2D step, moving bodies back
  /// to their transforms, then the contact callbacks (begin, stay, end) of the step. A step of
  /// no time does nothing. Called by the physics module; never from a contact callback.
  void step(float dt);
  /// Moves bodies and shapes to where code put the transforms, now rather than at the next
  /// step (queries then see them there).
  void syncTransforms();

  // Queries; `QueryHit` states the rules they share.
  /// The first collider along the ray from `origin` in `direction` within `distance`.
  QueryHit raycast(Vec2 origin, Vec2 direction, float distance = kMaxDistance,
                   LayerMask mask = LayerMask::all());
  std::vector<QueryHit> raycastAll(Vec2 origin, Vec2 direction, float distance = kMaxDistance,
                                   LayerMask mask = LayerMask::all());
  /// The first collider that `shape` touches when moved by `distance` along `direction`.
  QueryHit cast(const QueryShape& shape, Vec2 direction, float distance,
                LayerMask mask = LayerMask::all());
  std::vector<QueryHit> castAll(const QueryShape& shape, Vec2 direction, float distance,
                                LayerMask mask = LayerMask::all());
  /// Colliders that overlap or touch `shape` where it stands.
  QueryHit overlap(const QueryShape& shape, LayerMask mask = LayerMask::all());
  std::vector<QueryHit> overlapAll(const QueryShape& shape, LayerMask mask = LayerMask::all());
  /// Colliders that contain `point` (edges included).
  QueryHit overlapPoint(Vec2 point, LayerMask mask = LayerMask::all());
  std::vector<QueryHit> overlapPointAll(Vec2 point, LayerMask mask = LayerMask::all());
  /// The collider under a world point, for pointer events on scene objects: the first
  /// `overlapPoint` hit, or nullptr.
  Collider* colliderAt(Vec2 point, LayerMask mask = LayerMask::all());

  // Used by the physics components (their enable and disable hooks and their methods).
  /// Registers `collider`; its shape is built before the next step or query.
  void addCollider(Collider& collider);
  /// Removes `collider`'s shape (its touching contacts end at the next dispatch).
  void removeCollider(Collider& collider);
  /// Creates `body`'s Box2D body where its transform is, with its stored velocity.
  void addBody(RigidBody& body);
  /// Destroys `body`'s Box2D body; its shapes move to the next body up at the next build.
  void removeBody(RigidBody& body);
  /// The settings of the body in `slot` were written: compare them at the next step.
  void settingsWritten(int slot);
  /// The shape fields of the collider in `slot` were written: compare them at the next step.
  void shapeWritten(int slot);
  /// A force was added to a body: clear the forces after the next step.
  void forceApplied() { m_forcesApplied = true; }
  /// Places `body` where its transform is, now (after `RigidBody::setPosition`).
  void placeBody(RigidBody& body);
  /// Asks for `body` to reach `position` and/or turn to `radians` during the next step.
  void requestMove(RigidBody& body, std::optional<Vec2> position, std::optional<float> radians);
  /// The one-way platforms of `object` changed; `leaving` is going away.
  void oneWayChanged(SceneObject& object, const OneWayPlatform* leaving);
  /// Re-filters the contacts of shapes on layers `a` and `b` (after a collision matrix change).
  void refilterLayers(int a, int b);
  /// The nearest registered body on `object` or above it, or nullptr.
  static RigidBody* bodyFor(const SceneObject& object);
  /// Whether `collider`'s object, or the object of its body, has components other than the
  /// physics ones (only those get contact callbacks worth building).
  bool wantsContacts(const Collider& collider) const;
  /// The same for the registered collider in `slot`, worked out once per `round` (one contact
  /// dispatch).
  bool wantsContacts(int slot, std::uint32_t round);

  /// `v` clamped to the world bound (world_bound.hpp). The first value this world clamps is
  /// logged, naming `what` and the object.
  Vec2 bounded(Vec2 v, const char* what, const SceneObject& object);
  float bounded(float v, const char* what, const SceneObject& object);

  // For the contact tracker.
  /// The record of the collider that owns `fixture`.
  const ColliderRecord& recordOf(const b2Fixture* fixture) const;

private:
  /// The transform of the body in `slot` was written: compare it at the next step.
  void transformWritten(int slot) override;
  int allocate(std::vector<int>& freeSlots, std::size_t size) const;
  RigidBody* ownerFor(const Collider& collider) const;
  bool handedOver(RigidBody& body);
  bool handedOver(Collider& collider);
  void applyMasses();
  void reportBound(const char* what, const SceneObject& object);
  void refreshOwners();
  void refreshOwnersUnder(SceneObject& object);
  void flush();
  void syncBody(int slot);
  /// Notes whether the stamp just taken can be trusted until the transform is written.
  void stamped(BodyRecord& record);
  void setOwner(ColliderRecord& record, RigidBody* owner);
  void applySettings(BodyRecord& record);
  void place(BodyRecord& record, const Affine2& world);
  void applyMass(BodyRecord& record);
  void syncCollider(int slot, bool layersChanged);
  /// Marks the collider in `slot` to be built again before the next step or query.
  void rebuildAtNextStep(int slot);
  int slotOf(const BodyRecord& record) const;
  Affine2 frameOf(const ColliderRecord& record) const;
  void build(int slot, const Affine2& frame);
  void destroyFixtures(ColliderRecord& record);
  void setLayer(ColliderRecord& record, int layer);
  void refilter(ColliderRecord& record);
  static void findPairsAtNextStep(b2Body& body);
  void startMoves(float dt);
  /// Kinematic bodies without shapes touch nothing, yet Box2D steps (and times) each as an
  /// island of its own; they are left out of its step and moved here exactly as it moves them.
  void setBareBodiesAside();
  /// Whether the body in `slot` (or `body`) is bare may have changed: look again before the
  /// next step.
  void bareMayChange(int slot);
  void bareMayChange(b2Body& body);
  void stepBareBodies(float dt);
  void finishMoves();
  void writeBack();
  void detachAll();

  // Query helpers (world_queries.cpp).
  bool accepts(const b2Fixture* fixture, LayerMask mask) const;
  std::vector<QueryHit> rayHits(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                bool firstOnly);
  std::vector<QueryHit> shapeHits(const QueryShape& shape, Vec2 direction, float distance,
                                  LayerMask mask);
  std::vector<QueryHit> pointHits(Vec2 point, LayerMask mask);

  Scene& m_scene;
  std::shared_ptr<PhysicsSettings> m_settings;
  std::unique_ptr<b2World> m_world;
  std::unique_ptr<ContactTracker> m_contacts;
  b2Body* m_static = nullptr;
  std::vector<BodyRecord> m_bodies;
  std::vector<int> m_freeBodies;
  std::vector<ColliderRecord> m_colliders;
  std::vector<ListenerMemo> m_listeners; // by collider slot
  std::vector<int> m_freeColliders;
  std::vector<int> m_moveQueue;  // bodies with a move for the next step
  std::vector<int> m_bareSlots;  // bodies set aside, in slot order
  std::vector<int> m_bareChecks; // bodies to look at again before the next step
  // By slot: whether the next step must look at the body (collider) at all. Dense, so that a
  // step over a resting crowd reads a byte per body instead of its record.
  std::vector<std::uint8_t> m_bodyLooks;
  std::vector<std::uint8_t> m_colliderLooks;
  // By body slot: its Box2D body (nullptr: a free slot), so that writing back after a step
  // finds the awake bodies without reading the records of the resting ones.
  std::vector<b2Body*> m_b2Bodies;
  bool m_dirty = false;                         // some collider waits to be built
  bool m_massDirty = false;                     // some body's mass waits to be applied
  std::vector<Ref<SceneObject>> m_ownerChanges; // objects on which a body came or went
  bool m_forcesApplied = false;         // a body holds a force, which the step after must clear
  bool m_reportedBound = false;         // a value beyond the world bound was logged
  std::uint64_t m_departuresSeen = 0;   // the scene's departures when last looked for them
  std::uint64_t m_layerChangesSeen = 0; // the scene's layer changes when last looked at
};

} // namespace gf
