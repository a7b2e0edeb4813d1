/*
 * Checks how physics bodies and collider shapes follow the scene objects they belong to, in both
 * directions: steps write positions back to transforms, and writes to transforms, settings or
 * fields must reach the physics world. Most tests build objects with the fixture's helpers, run
 * fixed steps of 0.02 s and compare positions or ask the world which collider covers a point.
 * Tables of cases run one scenario over the many ways to move, resize or switch a body, with care
 * for bodies that are asleep or have no shape. The last tests read the project's physics settings
 * and check the places named in their errors.
 */
#include "engine/core/load_error.hpp"
#include "engine/core/registry.hpp"
#include "engine/io/scene_loader.hpp"
#include "tests/physics/physics_fixture.hpp"
#include "tests/support/case_name.hpp"
#include <algorithm>

namespace gf::testing {
namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, AKinematicPlatformTurnedDynamicFallsUnderGravity) {
  SceneObject& platform = box("Platform", {0, 0}, {3, 0.5f});
  RigidBody& rb = body(platform, BodyType::Kinematic);
  steps(25);
  EXPECT_EQ(platform.transform().position().y, 0);

  // The 25 steps spent as a kinematic body must leave no stored fall speed: the body now drops
  // 1.275 in 25 steps, as if from rest, and reaches 4.905 units per second.
  rb.setBodyType(BodyType::Dynamic);
  steps(25);
  // Box2D integrates velocity first: after n steps y = -g dt² n(n+1)/2.
  EXPECT_NEAR(platform.transform().position().y, -9.81f * 0.02f * 0.02f * 25 * 26 / 2, 1e-3f);
  EXPECT_NEAR(rb.velocity().y, -9.81f * 0.5f, 1e-3f);
}

TEST_F(BodyTest, AKinematicMovePushesADynamicBody) {
  SceneObject& pusher = box("Pusher", {0, 0}, {1, 1});
  RigidBody& kinematic = body(pusher, BodyType::Kinematic);
  SceneObject& crate = box("Crate", {1.6f, 0}, {1, 1});
  body(crate).setGravityScale(0);
  for (int i = 1; i <= 30; ++i) {
    // Moving 0.05 further in each step of 0.02 s makes the pusher travel at 2.5 units per second,
    // a speed the contact can pass on to the crate.
    kinematic.movePosition({0.05f * static_cast<float>(i), 0});
    steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(kinematic.velocity().x, 0, 1e-6f);    // the move's velocity lasts one step
  // The pusher's right side ends at x 2, so a crate of width 1 that touches it has its centre near
  // 2.5; the bound leaves 0.05 for overlap in the contact.
  EXPECT_GT(crate.transform().position().x, 2.45f); // pushed ahead, not passed through
  EXPECT_GT(crate.getComponent<RigidBody>()->velocity().x, 1);
}

struct BareCase {
  const char* name;
  Vec2 velocity;
  float degreesPerSecond;
  int frames;
};

class BareBody : public BodyTest, public ::testing::WithParamInterface<BareCase> {};

// A kinematic body without shapes moves outside Box2D's step; it must move exactly as a twin
// with a shape, which Box2D steps: the same speeds, the same clamps, the same sleep.
TEST_P(BareBody, MovesAsABodyWithAShapeDoes) {
  const BareCase& c = GetParam();
  SceneObject& bare = object("Bare", {1.5f, -2});
  // The twin's shape is a trigger, so it makes Box2D step the body without anything pushing it off
  // its path.
  SceneObject& twin = box("Twin", {1.5f, -2}, {0.2f, 0.2f}, kZoneLayer, true);
  RigidBody& a = body(bare, BodyType::Kinematic);
  RigidBody& b = body(twin, BodyType::Kinematic);
  for (RigidBody* rb : {&a, &b}) {
    rb->setVelocity(c.velocity);
    rb->setAngularVelocity(c.degreesPerSecond);
  }
  for (int frame = 0; frame < c.frames; ++frame) {
    steps(1);
    // Exact equality is intended: the two paths must do the same arithmetic, and a near match
    // would hide a drift that grows with the frames.
    ASSERT_EQ(a.position(), b.position()) << "frame " << frame;
    ASSERT_EQ(a.rotation(), b.rotation()) << "frame " << frame;
    ASSERT_EQ(a.velocity(), b.velocity()) << "frame " << frame;
  }
  EXPECT_EQ(bare.transform().position(), twin.transform().position());
}

// The fast case asks for 6 units and 100 degrees in one step, to bring the clamps into play. The
// slow one creeps at 0.004 units per second for 1.2 s, longer than the half second Box2D waits
// before it lets a body sleep.
INSTANTIATE_TEST_SUITE_P(Table, BareBody,
                         ::testing::Values(BareCase{"Flying", {3, 1.25f}, 90, 50},
                                           BareCase{"FasterThanAStepAllows", {300, -40}, 5000, 20},
                                           BareCase{"CreepingThenAsleep", {0.004f, 0}, 0, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BarenessCase {
  const char* name;
  bool startsWithShape;
  BodyType startType;
  // Applied between two runs of five steps. It is a plain function pointer, so the cases cannot
  // capture anything.
  void (*change)(SceneObject& o, RigidBody& rb);
  Vec2 end; // where the body is five steps after the change
};

class BarenessChange : public BodyTest, public ::testing::WithParamInterface<BarenessCase> {};

// Gaining or losing a shape or a kind sets a body aside from Box2D's step or brings it back;
// either way it goes on moving as it should, once per step, neither stuck nor stepped twice.
TEST_P(BarenessChange, TheBodyMovesOncePerStepBeforeAndAfter) {
  const BarenessCase& c = GetParam();
  SceneObject& o = object("Mover", {0, 0}, kZoneLayer);
  // A trigger shape brings the body into Box2D's step without giving it anything to bump into.
  if (c.startsWithShape) {
    auto& shape = o.addComponent<CircleCollider>();
    shape.setRadius(0.25f);
    shape.setTrigger(true);
  }
  RigidBody& rb = body(o, c.startType);
  // Keeps a body that starts dynamic on a straight line, so that `end` depends on the change
  // alone; the case that should fall turns gravity on itself.
  rb.setGravityScale(0);
  rb.setVelocity({2, 0});
  // Another body next in the slots, so that a slot handed on is noticed too.
  body(object("Other", {0, 5}), BodyType::Kinematic).setVelocity({-1, 0});
  steps(5);
  // The body stands at x 0.2 here. Five more steps take it to 0.4 if it moves once per step;
  // standing still would leave it at 0.2 and double stepping would bring it to 0.6.
  c.change(o, rb);
  steps(5);
  EXPECT_NEAR(o.transform().position().x, c.end.x, 1e-4f);
  EXPECT_NEAR(o.transform().position().y, c.end.y, 1e-4f);
  // Holds for the body that was switched off as well: it stops moving but still reports the
  // velocity it was given.
  EXPECT_NEAR(rb.velocity().x, 2, 1e-5f);
  // The neighbour has gone ten steps at -1, to x -0.2, whatever happened to the body under test.
  EXPECT_NEAR(engine.find("Other")->transform().position().x, -1 * 0.02f * 10, 1e-4f);
}

// Ten steps at 2 units per second: x 0.4.
constexpr Vec2 kFlown{2 * 0.02f * 10, 0};
// Box2D integrates velocity first: after n steps y = -g dt² n(n+1)/2.
constexpr Vec2 kFallen{kFlown.x, -9.81f * 0.02f * 0.02f * 5 * 6 / 2};

// A body switched off after the first five steps stays at half the way, x 0.2. A body that turns
// dynamic falls for the last five steps alone, about 0.059, while its x goes on to 0.4.
const BarenessCase kBarenessCases[] = {
    {"LosesItsShape", true, BodyType::Kinematic,
     [](SceneObject& o, RigidBody&) { o.getComponent<Collider>()->setEnabled(false); }, kFlown},
    {"GainsAShape", false, BodyType::Kinematic,
     [](SceneObject& o, RigidBody&) {
       auto& shape = o.addComponent<BoxCollider>();
       shape.setTrigger(true);
     },
     kFlown},
    {"TurnsDynamic", false, BodyType::Kinematic,
     [](SceneObject&, RigidBody& rb) {
       rb.setBodyType(BodyType::Dynamic);
       // The test had set the scale to 0, so the new dynamic body would otherwise fly on level.
       rb.setGravityScale(1);
     },
     kFallen},
    {"TurnsKinematic", false, BodyType::Dynamic,
     [](SceneObject&, RigidBody& rb) { rb.setBodyType(BodyType::Kinematic); }, kFlown},
    {"Leaves",
     false,
     BodyType::Kinematic,
     [](SceneObject&, RigidBody& rb) { rb.setEnabled(false); },
     {kFlown.x / 2, 0}},
    {"LeavesAndComesBack", false, BodyType::Kinematic,
     [](SceneObject&, RigidBody& rb) {
       // Off and on again with no step between, so no movement may be lost or made twice.
       rb.setEnabled(false);
       rb.setEnabled(true);
     },
     kFlown},
    {"LeavesAndComesBackWithAShape", false, BodyType::Kinematic,
     [](SceneObject& o, RigidBody& rb) {
       rb.setEnabled(false);
       // The shape arrives while the body is off and so cannot join it yet; switching the body on
       // has to pick it up.
       o.addComponent<BoxCollider>().setTrigger(true);
       rb.setEnabled(true);
     },
     kFlown},
};

INSTANTIATE_TEST_SUITE_P(Table, BarenessChange, ::testing::ValuesIn(kBarenessCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, ABareBodyGivenAShapeMeetsWhatItFlies) {
  std::vector<std::string> hits;
  SceneObject& shot = object("Shot", {0, 0});
  RigidBody& rb = body(shot, BodyType::Kinematic);
  rb.setVelocity({10, 0});
  // Kinematic bodies meet only dynamic ones.
  body(box("Wall", {3, 0}, {0.5f, 4}, kZoneLayer, true)).setGravityScale(0);
  steps(5);
  EXPECT_NEAR(shot.transform().position().x, 1, 1e-5f);
  // Added in mid-flight at x 1, after the body has been moving without a shape. The ten steps that
  // follow carry it 2 further, into the wall.
  auto& c = shot.addComponent<CircleCollider>();
  c.setRadius(0.25f);
  logOn(shot);
  steps(10);
  // The full distance is covered, since the wall is a trigger: it reports the meeting but does not
  // stop the shot.
  EXPECT_NEAR(shot.transform().position().x, 3, 1e-4f);
  EXPECT_NE(std::find(log.begin(), log.end(), "Shot: trigger begin Wall"), log.end());
}

TEST_F(BodyTest, TransformWritesMoveTheBodyAndKeepItsVelocity) {
  SceneObject& ball = object("Ball", {0, 10});
  ball.addComponent<CircleCollider>();
  RigidBody& rb = body(ball);
  rb.setVelocity({3, 0});
  steps(5);
  const Vec2 before = rb.velocity();
  EXPECT_NEAR(ball.transform().position().x, 3 * 0.1f, 1e-4f); // written back each step

  // The body must take over the written place before it moves: one step at 3 units per second then
  // gives -20 + 0.06 = -19.94. The z of 7 is outside the 2D physics and has to survive the
  // write-back.
  ball.transform().setLocalPosition({-20, 10, 7});
  steps(1);
  EXPECT_NEAR(ball.transform().position().x, -20 + 3 * 0.02f, 1e-4f);
  EXPECT_EQ(ball.transform().position().z, 7);
  EXPECT_NEAR(rb.velocity().x, before.x, 1e-5f);
  EXPECT_NEAR(rb.position().x, ball.transform().position().x, 1e-5f);

  // Setting the position on the body is seen in the transform at once, without a step, and leaves
  // z alone.
  rb.setPosition({4, 4});
  EXPECT_EQ(rb.position(), (Vec2{4, 4}));
  EXPECT_EQ(ball.transform().position(), (Vec3{4, 4, 7}));
}

struct WriteCase {
  const char* name;
  void (*write)(Transform& t, Transform& parent);
  Vec2 position;
  float degrees;
  Vec2 inside; // a point of the crate's shape after the write, not of the shape before
};

class TransformWrite : public BodyTest, public ::testing::WithParamInterface<WriteCase> {};

// A body at rest is not looked at again until its transform is written; every way of writing
// it, or of moving what it hangs from, must still move the body.
TEST_P(TransformWrite, MovesABodyAtRest) {
  const WriteCase& c = GetParam();
  SceneObject& parent = object("Parent", {0, 0});
  SceneObject& o = box("Crate", {0, 0}, {1, 0.5f});
  RigidBody& rb = body(o);
  rb.setGravityScale(0);
  // 0.8 s without movement, more than Box2D needs to put a body to sleep.
  steps(40); // asleep
  // The point has to be empty before the write; otherwise finding the crate there later would
  // prove nothing.
  EXPECT_EQ(world().colliderAt(c.inside), nullptr);
  c.write(o.transform(), parent.transform());
  steps(1);
  EXPECT_NEAR(rb.position().x, c.position.x, 1e-5f);
  EXPECT_NEAR(rb.position().y, c.position.y, 1e-5f);
  EXPECT_NEAR(rb.rotation(), c.degrees, 1e-3f);
  EXPECT_EQ(world().colliderAt(c.inside), o.getComponent<Collider>());
  // And again after the body was written back and rested anew.
  steps(40);
  // Some writes are relative, so a second one lands elsewhere: translating by (2, 1) again ends at
  // (4, 2). The body is therefore compared with the transform and not with the table.
  c.write(o.transform(), parent.transform());
  steps(1);
  EXPECT_NEAR(rb.position().x, o.transform().position().x, 1e-5f);
  EXPECT_NEAR(rb.position().y, o.transform().position().y, 1e-5f);
}

// The crate is 1 by 0.5. A quarter turn stands it up, so (0, 0.4) comes inside where the half
// height was 0.25 before; doubling the scale makes the half extents 1 and 0.5, which takes in
// (0.9, 0.4).
const WriteCase kTransformWrites[] = {
    {"LocalPosition",
     [](Transform& t, Transform&) {
       t.setLocalPosition({2, 1, 0});
     },
     {2, 1},
     0,
     {2, 1}},
    {"WorldPosition",
     [](Transform& t, Transform&) {
       t.setPosition({2, 1, 0});
     },
     {2, 1},
     0,
     {2, 1}},
    {"Translate",
     [](Transform& t, Transform&) {
       t.translate({2, 1, 0});
     },
     {2, 1},
     0,
     {2, 1}},
    {"LocalRotation",
     [](Transform& t, Transform&) {
       t.setLocalRotation(Quat::axisAngle({0, 0, 1}, 90));
     },
     {0, 0},
     90,
     {0, 0.4f}},
    {"LocalEulerAngles",
     [](Transform& t, Transform&) {
       t.setLocalEulerAngles({0, 0, 90});
     },
     {0, 0},
     90,
     {0, 0.4f}},
    {"RotateZ", [](Transform& t, Transform&) { t.rotateZ(90); }, {0, 0}, 90, {0, 0.4f}},
    {"LocalScale",
     [](Transform& t, Transform&) {
       t.setLocalScale({2, 2, 1});
     },
     {0, 0},
     0,
     {0.9f, 0.4f}},
    {"UnderAMovedParent",
     [](Transform& t, Transform& parent) {
       parent.setLocalPosition({3, 0, 0});
       // `false` keeps the local place instead of the world place, so local (0, 0) under a parent
       // at x 3 puts the crate at x 3.
       t.setParent(&parent, false);
     },
     {3, 0},
     0,
     {3, 0}},
    {"ParentMovedLater",
     [](Transform& t, Transform& parent) {
       // The write runs twice in the test. The second time the crate already hangs from the
       // parent, and moving the parent is the whole write.
       if (!t.parent()) t.setParent(&parent);
       parent.translate({1, 2, 0});
     },
     {1, 2},
     0,
     {1, 2}},
    {"OutFromUnderAParent",
     [](Transform& t, Transform& parent) {
       parent.setLocalPosition({3, 0, 0});
       // Keeps the world place, so a crate at x 0 gets the local x of -3 that the next line turns
       // into its world place.
       t.setParent(&parent);
       t.setParent(nullptr, false); // its local place, (-3, 0), becomes its world place
     },
     {-3, 0},
     0,
     {-3, 0}},
};

INSTANTIATE_TEST_SUITE_P(Table, TransformWrite, ::testing::ValuesIn(kTransformWrites),
                         [](const auto& info) { return std::string(info.param.name); });

// The world looks at a body's settings and a shape's fields only after a write; every way of
// writing them, code or a field set by name (scene files, scenarios), must reach a body at rest.
struct FieldWriteCase {
  const char* name;
  void (*write)(SceneObject& crate);
  Vec2 inside; // a point of the crate's shape after the write, not of the shape before
  bool falls;  // the write starts the crate falling
};

// Writes a field by its name and a JSON value through the object builder, so the test does not
// touch the component's setters. `finish` closes the builder's work before the test goes on.
void setByName(SceneObject& o, Component& c, const char* field, const json& value) {
  ObjectBuilder context(o.scene(), "set");
  writeField(c, field, value, context);
  context.finish();
}

class FieldWrite : public BodyTest, public ::testing::WithParamInterface<FieldWriteCase> {};

TEST_P(FieldWrite, ReachesABodyAtRest) {
  const FieldWriteCase& c = GetParam();
  SceneObject& crate = box("Crate", {0, 0}, {1, 0.5f});
  body(crate).setGravityScale(0);
  steps(40); // asleep
  // Shows that the shape is in the world before the write, so a later miss can be blamed on the
  // write.
  ASSERT_EQ(world().colliderAt({0.4f, 0}), crate.getComponent<Collider>());
  c.write(crate);
  steps(10);
  // Ten steps of full gravity drop the crate about 0.22, far beyond the 0.01 that decides. Cases
  // without a fall must stay at rest, so a write that wakes the crate must not move it either.
  EXPECT_EQ(crate.transform().position().y < -0.01f, c.falls);
  // The falling cases give no point to look at, as the crate has left its place by then.
  if (!c.falls) {
    EXPECT_EQ(world().colliderAt(c.inside), crate.getComponent<Collider>());
  }
}

// A width of 3 reaches 1.5 from the middle, so (1.4, 0) comes inside where 0.5 was the limit. An
// offset of 2 moves the shape to x 1.5 to 2.5, which holds 2.4.
const FieldWriteCase kFieldWrites[] = {
    {"GravityScale",
     [](SceneObject& o) { o.getComponent<RigidBody>()->setGravityScale(1); },
     {},
     true},
    {"GravityScaleByName",
     [](SceneObject& o) { setByName(o, *o.getComponent<RigidBody>(), "gravityScale", 1); },
     {},
     true},
    {"KinematicThenDynamicAgain",
     [](SceneObject& o) {
       RigidBody& rb = *o.getComponent<RigidBody>();
       rb.setBodyType(BodyType::Kinematic);
       // Gravity does not act on a kinematic body, so this write has no effect at first; it must
       // still be in force once the body is dynamic again.
       rb.setGravityScale(2);
       rb.setBodyType(BodyType::Dynamic);
     },
     {},
     true},
    {"Size",
     [](SceneObject& o) {
       o.getComponent<BoxCollider>()->setSize({3, 0.5f});
     },
     {1.4f, 0},
     false},
    {"SizeByName",
     [](SceneObject& o) {
       setByName(o, *o.getComponent<BoxCollider>(), "size", {3, 0.5});
     },
     {1.4f, 0},
     false},
    {"Offset",
     [](SceneObject& o) {
       o.getComponent<BoxCollider>()->setOffset({2, 0});
     },
     {2.4f, 0},
     false},
    {"OffsetByName",
     [](SceneObject& o) {
       setByName(o, *o.getComponent<BoxCollider>(), "offset", {2, 0});
     },
     {2.4f, 0},
     false},
};

INSTANTIATE_TEST_SUITE_P(Table, FieldWrite, ::testing::ValuesIn(kFieldWrites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, AFloorTurnedTriggerLetsTheBallAtRestOnItFall) {
  box("Floor", {0, -1}, {10, 1});
  SceneObject& ball = object("Ball", {0, 0});
  body(ball);
  ball.addComponent<CircleCollider>().setRadius(0.5f);
  steps(100); // at rest on the floor, asleep
  const float resting = ball.transform().position().y;
  // Nothing is done to the ball itself: the change to the floor has to wake it, or it would go on
  // sleeping in the air.
  scene().find("Floor")->getComponent<Collider>()->setTrigger(true);
  steps(10);
  // Ten steps of free fall are about 0.22, so 0.1 is passed clearly.
  EXPECT_LT(ball.transform().position().y, resting - 0.1f);
}

TEST_F(BodyTest, ImpulsesAndForcesFollowTheMass) {
  SceneObject& crate = box("Crate", {0, 0}, {1, 1});
  RigidBody& rb = body(crate);
  rb.setGravityScale(0);
  rb.setMass(2);
  steps(1);
  // An impulse changes the velocity at once, with no step between: 10 / 2 = 5.
  rb.addImpulse({0, 10});
  EXPECT_NEAR(rb.velocity().y, 5, 1e-4f);
  // Clears the impulse's speed, so the force is measured from rest.
  rb.setVelocity({});
  rb.addForce({4, 0}); // a = 2 for one step
  steps(1);
  EXPECT_NEAR(rb.velocity().x, 2 * 0.02f, 1e-5f);
  steps(2);
  EXPECT_NEAR(rb.velocity().x, 2 * 0.02f, 1e-5f) << "a force lasts one step";
}

TEST_F(BodyTest, ACarriedChildFollowsItsPlatformWithItsChildCollider) {
  // A platform moved by its transform carries the player as its child; the player's feet are a
  // collider on a child of the player, so they belong to the player's body.
  SceneObject& platform = box("Platform", {0, 0}, {4, 0.5f}, kGroundLayer);
  body(platform, BodyType::Kinematic);
  SceneObject& player = box("Player", {0, 0.75f}, {0.8f, 1}, kPlayerLayer);
  RigidBody& rb = body(player);
  SceneObject& feet = object("Feet", {0, -0.5f}, kPlayerLayer, &player.transform());
  auto& feetCollider = feet.addComponent<BoxCollider>();
  feetCollider.setSize({0.6f, 0.1f});
  feetCollider.setTrigger(true);
  EXPECT_EQ(feetCollider.attachedRigidbody(), &rb);
  steps(20); // settles on the platform

  // The parent changes while the player keeps its place in the world, so 50 moves of 0.1 must
  // bring it from x 0 to 5 at the same height.
  player.transform().setParent(&platform.transform());
  const float height = player.transform().position().y;
  for (int i = 0; i < 50; ++i) {
    platform.transform().translate({0.1f, 0, 0});
    steps(1);
  }
  EXPECT_NEAR(player.transform().position().x, 5, 0.02f);
  EXPECT_NEAR(rb.position().x, 5, 0.02f);
  EXPECT_NEAR(player.transform().position().y, height, 0.02f);
  EXPECT_NEAR(feetCollider.bounds().center.x, 5, 0.02f);
  // The feet are 0.1 high and centred on the player's lower edge. A point 0.04 below their centre
  // is inside them but under the player's own box, so just one collider may be found.
  const auto found = world().overlapPointAll({5, feetCollider.bounds().center.y - 0.04f},
                                             LayerMask::of(kPlayerLayer));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].collider, &feetCollider);
}

TEST_F(BodyTest, AChildColliderWithoutBodiesSitsOnTheStaticBody) {
  SceneObject& parent = object("Parent", {3, 0});
  SceneObject& child = object("Child", {1, 0}, 0, &parent.transform());
  auto& c = child.addComponent<BoxCollider>();
  EXPECT_EQ(c.attachedRigidbody(), nullptr);
  // The child's place in the world is 3 + 1 = 4, where the shape stands although nothing above it
  // has a body.
  EXPECT_EQ(world().colliderAt({4, 0}), &c);
  // A body added above takes the shape over.
  RigidBody& rb = body(parent, BodyType::Kinematic);
  EXPECT_EQ(c.attachedRigidbody(), &rb);
  rb.setVelocity({1, 0});
  // One second at 1 unit per second moves the parent, and the child with it, from x 4 to 5.
  steps(50);
  EXPECT_NEAR(child.transform().position().x, 5, 1e-3f);
  EXPECT_EQ(world().colliderAt({5, 0}), &c);
  // Switching the body off gives the shape back to the static body at x 5, where it was carried,
  // not at x 4, where it began.
  rb.setEnabled(false);
  EXPECT_EQ(c.attachedRigidbody(), nullptr);
  EXPECT_EQ(world().colliderAt({5, 0}), &c);
}

TEST_F(BodyTest, ABodyAddedAboveAShapeTakesItOverBeforeTheNextQuery) {
  SceneObject& parent = object("Parent", {3, 0});
  SceneObject& child = object("Child", {1, 0}, 0, &parent.transform());
  auto& c = child.addComponent<BoxCollider>();
  // Finds the shape before there is a body above it, so the hit at x 11 later on can only come
  // from a hand-over.
  ASSERT_EQ(world().colliderAt({4, 0}), &c);
  RigidBody& rb = body(parent, BodyType::Kinematic);
  rb.setPosition({10, 0}); // the body moves at once; a shape still on the static body would not
  // No step runs between the move and this query: the parent is at 10 and the child 1 further on.
  EXPECT_EQ(world().colliderAt({11, 0}), &c);
  rb.setEnabled(false); // and it hands the shape back to the static body where it now stands
  EXPECT_EQ(world().colliderAt({11, 0}), &c);
}

using gftest::PrintTo;

struct PlacementCase {
  const char* name;
  Vec3 scale;
  Quat rotation;
  Vec2 center; // of the world bounds, for a box of size (2, 1) at offset (1, 0) on (10, 0)
  Vec2 size;
};

class Placement : public BodyTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, ShapesFollowScaleTurnAndMirror) {
  const PlacementCase& p = GetParam();
  SceneObject& o = object("Shape", {10, 0});
  o.transform().setLocalScale(p.scale);
  o.transform().setLocalRotation(p.rotation);
  auto& c = o.addComponent<BoxCollider>();
  c.setSize({2, 1});
  c.setOffset({1, 0});
  const Bounds b = c.bounds();
  EXPECT_NEAR(b.center.x, p.center.x, 1e-4f);
  EXPECT_NEAR(b.center.y, p.center.y, 1e-4f);
  EXPECT_NEAR(b.size.x, p.size.x, 1e-4f);
  EXPECT_NEAR(b.size.y, p.size.y, 1e-4f);
  // The physics shape stands where the bounds say.
  EXPECT_EQ(world().colliderAt(p.center), &c);
  // Just past the right edge, to catch a shape larger than its bounds: for the plain case this is
  // x 12.05, with the edge at 12.
  EXPECT_EQ(world().colliderAt(p.center + Vec2{p.size.x * 0.5f + 0.05f, 0}), nullptr);
  // The centre reflected through the object's own place at (10, 0): a centre at x 11 gives x 9,
  // where the shape would stand if a mirror were lost or applied twice.
  EXPECT_EQ(world().colliderAt(Vec2{20, 0} - p.center), nullptr); // the unmirrored side
  // With a body too, and still after a step.
  body(o, BodyType::Kinematic);
  steps(1);
  EXPECT_EQ(world().colliderAt(p.center), &c);
  EXPECT_NEAR(c.bounds().center.x, p.center.x, 1e-4f);
}

// The offset goes through the scale and turn like the shape does. A scale of 2 puts it 2 away, at
// x 12, with size (4, 3); a quarter turn points it up, to (10, 1), and swaps width and height.
const PlacementCase kPlacements[] = {
    {"plain", {1, 1, 1}, {}, {11, 0}, {2, 1}},
    {"mirrored_by_a_half_turn_about_y", {1, 1, 1}, Quat::axisAngle({0, 1, 0}, 180), {9, 0}, {2, 1}},
    {"mirrored_by_negative_scale", {-1, 1, 1}, {}, {9, 0}, {2, 1}},
    {"scaled", {2, 3, 1}, {}, {12, 0}, {4, 3}},
    {"turned_a_quarter", {1, 1, 1}, Quat::axisAngle({0, 0, 1}, 90), {10, 1}, {1, 2}},
};

INSTANTIATE_TEST_SUITE_P(Table, Placement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, AScaleChangeRebuildsTheShape) {
  SceneObject& o = box("Grow", {0, 0}, {1, 1});
  body(o, BodyType::Kinematic);
  EXPECT_EQ(world().colliderAt({1.4f, 0}), nullptr);
  // The half width grows from 0.5 to 1.5, which takes in x 1.4. The step after it lets the world
  // see the new scale.
  o.transform().setLocalScale({3, 1, 1});
  steps(1);
  EXPECT_NE(world().colliderAt({1.4f, 0}), nullptr);
}

TEST_F(BodyTest, ACircleOnAMirroredDynamicBodyTurnsTheRightWay) {
  // Rolling writes the turn back about z; a mirrored object keeps its mirror.
  box("Ground", {0, -0.5f}, {40, 1});
  SceneObject& wheel = object("Wheel", {0, 0.5f});
  // A half turn about y shows the object mirrored in the plane, the same as a negative x scale
  // would.
  wheel.transform().setLocalRotation(Quat::axisAngle({0, 1, 0}, 180));
  wheel.addComponent<CircleCollider>().setRadius(0.5f);
  RigidBody& rb = body(wheel);
  rb.setAngularVelocity(-180);
  steps(30);
  EXPECT_GT(wheel.transform().position().x, 0.1f); // clockwise rolls right
  EXPECT_TRUE(wheel.transform().worldMatrix().mirrorsPlane());
  // The angle is read back from the mirrored transform and must agree with the body's, or the body
  // would be turned by its own write-back.
  EXPECT_NEAR(rb.rotation(), poseOf(Affine2::of(wheel.transform())).angle * kRadToDeg, 0.01f);
}

TEST_F(BodyTest, FreezingRotationKeepsABodyUpright) {
  box("Ground", {0, -0.5f}, {40, 1});
  SceneObject& plank = box("Plank", {0, 2}, {2, 0.2f});
  plank.transform().setLocalRotation(Quat::axisAngle({0, 0, 1}, 30));
  RigidBody& rb = body(plank);
  // The tilted plank comes down on one end, and the contact would swing it flat if it were free to
  // turn. The 60 steps are 1.2 s, enough to fall and land.
  rb.setFreezeRotation(true);
  steps(60);
  EXPECT_NEAR(rb.rotation(), 30, 1e-3f);
  EXPECT_NEAR(plank.transform().eulerAngles().z, 30, 1e-3f);
}

TEST_F(BodyTest, ABodyKeptAcrossSceneLoadsGoesOnInTheNewWorld) {
  SceneObject& keeper = box("Keeper", {0, 0}, {1, 1});
  RigidBody& rb = body(keeper);
  steps(2);
  // Has to come before the scene is replaced, so the body has moved to the persistent scene when
  // the old one goes.
  engine.keepAcrossLoads(keeper);
  engine.setActiveScene(std::make_unique<Scene>(engine, "Next"));
  steps(10);
  // Two steps before the change and ten after it are 0.24 s of falling: the speed must be carried
  // into the new world and not start again from 0.
  EXPECT_NEAR(rb.velocity().y, -9.81f * 0.24f, 1e-3f);
  EXPECT_LT(keeper.transform().position().y, -0.2f);
  EXPECT_EQ(engine.persistentScene().system<PhysicsWorld>().colliderAt(rb.position()),
            keeper.getComponent<Collider>());
}

TEST_F(BodyTest, ShapesMovedUnderAnObjectOfAnotherSceneGoOnInItsWorld) {
  SceneObject& anchor = engine.persistentScene().createObject("Anchor");
  SceneObject& crate = box("Crate", {0, 0}, {1, 1});
  RigidBody& rb = body(crate);
  SceneObject& post = box("Post", {5, 0}, {1, 1});
  steps(2);
  // The crate has a body of its own and the post is a bare shape, so both ways of belonging to a
  // world have to move over with the new parent.
  crate.transform().setParent(&anchor.transform());
  post.transform().setParent(&anchor.transform());
  steps(10);
  PhysicsWorld& kept = engine.persistentScene().system<PhysicsWorld>();
  EXPECT_NEAR(rb.velocity().y, -9.81f * 0.24f, 1e-3f);
  EXPECT_EQ(kept.colliderAt(rb.position()), crate.getComponent<Collider>());
  EXPECT_EQ(kept.colliderAt({5, 0}), post.getComponent<Collider>());
  // The post must also be gone from the world it left, not present in both.
  EXPECT_EQ(world().colliderAt({5, 0}), nullptr);
}

TEST_F(BodyTest, SceneFilesSetTheFieldsByName) {
  const json description = json::parse(R"({
    "name": "Lift", "layer": "Ground", "position": [2, 3],
    "components": [
      {"type": "RigidBody", "fields": {"bodyType": "Kinematic", "mass": 3, "gravityScale": 0,
                                       "freezeRotation": true}},
      {"type": "CapsuleCollider", "fields": {"size": [4, 1], "direction": "Horizontal",
                                             "offset": [0, 0.5], "isTrigger": true}},
      {"type": "OneWayPlatform", "fields": {"rotationalOffset": 180, "surfaceArc": 120}}
    ]})");
  ObjectBuilder builder(scene(), "lift.json");
  SceneObject& lift = builder.build(description, "");
  builder.finish();
  // Building leaves the object inactive; it is activated after `finish`, when the whole
  // description has been read.
  scene().activateLoaded(lift);

  const RigidBody& rb = *lift.getComponent<RigidBody>();
  EXPECT_EQ(rb.bodyType(), BodyType::Kinematic);
  EXPECT_EQ(rb.mass(), 3);
  EXPECT_TRUE(rb.freezeRotation());
  const auto& capsule = *lift.getComponent<CapsuleCollider>();
  EXPECT_EQ(capsule.direction(), CapsuleDirection::Horizontal);
  EXPECT_TRUE(capsule.isTrigger());
  EXPECT_EQ(lift.getComponent<OneWayPlatform>()->rotationalOffset, 180);
  // A horizontal capsule 4 wide around (2, 3.5): round ends, on the Ground layer.
  EXPECT_EQ(world().colliderAt({0.2f, 3.5f}, LayerMask::of(kGroundLayer)), &capsule);
  // Inside the capsule's 4 by 1 box but outside its round end: the end is centred at (0.5, 3.5)
  // with radius 0.5, and this point is about 0.64 away.
  EXPECT_EQ(world().colliderAt({0.05f, 3.95f}), nullptr);
}

// The "physics" section of project.json.

Project projectWith(const nlohmann::json& physics) {
  // Two named layers give the tests something to refer to by name; the number in `setLayerName` is
  // the layer's index in the matrix.
  Project p;
  p.setLayerName(8, "Player");
  p.setLayerName(11, "Enemy");
  p.setRaw({{"physics", physics}});
  return p;
}

TEST(PhysicsSettingsTest, ReadsGravityTheMatrixAndTheTriggerSwitch) {
  const PhysicsSettings s =
      PhysicsSettings::fromProject(projectWith({{"gravity", {0, -20}},
                                                {"ignore", {{"Player", "Enemy"}, {3, 4}}},
                                                {"queriesHitTriggers", false}}));
  EXPECT_EQ(s.gravity, (Vec2{0, -20}));
  // One pair in the list switches off both orders, and layers may be given by name or by number. A
  // layer that is in a pair still collides with itself.
  EXPECT_FALSE(s.matrix.collides(8, 11));
  EXPECT_FALSE(s.matrix.collides(11, 8));
  EXPECT_FALSE(s.matrix.collides(4, 3));
  EXPECT_TRUE(s.matrix.collides(8, 8));
  EXPECT_FALSE(s.queriesHitTriggers);
}

TEST(PhysicsSettingsTest, ABadSectionNamesThePlace) {
  // Places are paths into the JSON: `/0/1` is the second entry of the first pair, and a pair that
  // is too short is named as a whole. `array` is spelled out because nlohmann reads a brace list
  // made of pairs that begin with a string as an object.
  const std::pair<nlohmann::json, std::string> cases[] = {
      {{{"ignore", nlohmann::json::array({{"Player", "Ghost"}})}}, "/physics/ignore/0/1"},
      {{{"ignore", nlohmann::json::array({{8, 40}})}}, "/physics/ignore/0/1"},
      {{{"ignore", nlohmann::json::array({{8}})}}, "/physics/ignore/0"},
      {{{"gravity", "down"}}, "/physics/gravity"},
      {{{"gravty", {0, 1}}}, "/physics/gravty"},
      {nlohmann::json::array(), "/physics"},
  };
  for (const auto& [section, place] : cases) {
    try {
      PhysicsSettings::fromProject(projectWith(section));
      // Reached when nothing was thrown; the loop goes on, so one accepted section does not hide
      // the others.
      ADD_FAILURE() << "accepted " << section.dump();
    } catch (const LoadError& e) {
      EXPECT_EQ(e.place(), place) << e.what();
      EXPECT_EQ(e.file(), "project.json");
    }
  }
}

TEST(PhysicsSettingsTest, TheModuleAppliesTheProjectGravity) {
  Engine engine(projectWith({{"gravity", {0, -2}}}));
  installPhysicsModule(engine);
  installPhysicsModule(engine); // once only
  EXPECT_EQ(engine.modules().size(), 1u);
  SceneObject& o = engine.activeScene().createObject("Falling");
  o.addComponent<CircleCollider>();
  RigidBody& rb = o.addComponent<RigidBody>();
  // One frame of 0.02 s runs one physics step, so the speed is -2 * 0.02 = -0.04. A second module
  // stepping the world would show here too.
  engine.runFrame(0.02f);
  EXPECT_NEAR(rb.velocity().y, -2 * 0.02f, 1e-6f);
}

} // namespace
} // namespace gf::testing
