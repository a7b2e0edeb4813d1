#pragma once

#include <memory>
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
class PhysicsWorld : public SceneSystem {
public:
  /// Longest reach of a query in world units; longer (and infinite) distances are cut to it.
  static constexpr float kMaxDistance = 100000.0f;

  /// Settings come from the physics module when it is installed, else the defaults.
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  Scene& scene() const { return m_scene; }
  const PhysicsSettings& settings() const { return *m_settings; }
  Vec2 gravity() const;
  /// Sets this world's gravity (units/s²); the module sets every world's.
  void setGravity(Vec2 gravity);

  /// One physics step of `dt` seconds: transforms to bodies, the Box2D step, moving bodies back
  /// to their transforms, then the contact callbacks (begin, stay, end) of the step. Called by
  /// the physics module; never from a contact callback.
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

  // Used by the physics components from their enable and disable hooks.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void addBody(RigidBody& body);
  void removeBody(RigidBody& body);
  /// Places `body` where its transform is, now (after `RigidBody::setPosition`).
  void placeBody(RigidBody& body);
  void requestMove(RigidBody& body, std::optional<Vec2> position, std::optional<float> radians);
  /// The one-way platforms of `object` changed; `leaving` is going away.
  void oneWayChanged(SceneObject& object, const OneWayPlatform* leaving);
  /// Re-filters the contacts of shapes on layers `a` and `b` (after a collision matrix change).
  void refilterLayers(int a, int b);
  /// The nearest registered body on `object` or above it, or nullptr.
  static RigidBody* bodyFor(const SceneObject& object);

  // For the contact tracker and for tests.
  b2World& box2d() { return *m_world; }
  /// The record of the collider that owns `fixture`.
  const ColliderRecord& recordOf(const b2Fixture* fixture) const;

private:
  int allocate(std::vector<int>& freeSlots, std::size_t size) const;
  RigidBody* ownerFor(const Collider& collider) const;
  void adoptStrays();
  void refreshOwners();
  void flush();
  void syncBody(BodyRecord& record);
  void applySettings(BodyRecord& record);
  void place(BodyRecord& record, const Affine2& world);
  void applyMass(BodyRecord& record);
  void syncCollider(int slot);
  Affine2 frameOf(const ColliderRecord& record) const;
  void build(int slot, const Affine2& frame);
  void destroyFixtures(ColliderRecord& record);
  void setLayer(ColliderRecord& record, int layer);
  void refilter(ColliderRecord& record);
  static void findPairsAtNextStep(b2Body& body);
  void startMoves(float dt);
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
  std::vector<int> m_freeColliders;
  bool m_dirty = false;       // some collider or body mass waits to be built
  bool m_ownersDirty = false; // a body came or went: colliders may change owner
};

} // namespace gf
