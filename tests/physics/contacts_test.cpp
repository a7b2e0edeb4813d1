/*
 * Builds small scenes, advances the physics a set number of steps and checks which contact
 * callbacks the objects received, in what number and order. An object is heard once logOn has
 * given it a ContactLog, which writes entries such as "Ball: collision begin Ground" (receiver,
 * kind, phase, other side) to a log shared by the scene. Each drain hands over what was written
 * since the previous one, so the step count between two drains is part of the expectation. The
 * tests cover solid and trigger contacts, then changes made while shapes already touch: layers,
 * body type, trigger flag, deactivation and destruction.
 */
#include <algorithm>

#include "tests/physics/physics_fixture.hpp"

namespace gf::testing {
namespace {

// Matches whole entries, so one receiver, phase and other side are counted apart from the mirrored
// entry. The cast lets results be compared with plain int literals.
int count(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, ACollisionBeginsOnceStaysEachStepAndEndsOnce) {
  // The ground's top lies at -0.5 + 1 / 2 = 0, and the ball's lowest point starts at 1 - 0.5 =
  // 0.5, so there is a real fall before the first contact.
  SceneObject& ground = box("Ground", {0, -0.5f}, {10, 1}, kGroundLayer);
  SceneObject& ball = object("Ball", {0, 1}, kPlayerLayer);
  ball.addComponent<CircleCollider>().setRadius(0.5f);
  RigidBody& rb = body(ball);
  logOn(ground);
  ContactLog& ballLog = logOn(ball);

  steps(50);
  std::vector<std::string> seen = drain();
  EXPECT_EQ(count(seen, "Ball: collision begin Ground"), 1);
  EXPECT_EQ(count(seen, "Ground: collision begin Ball"), 1);
  const auto firstStay = std::find(seen.begin(), seen.end(), "Ball: collision stay Ground");
  ASSERT_NE(firstStay, seen.end());
  // Once resting, every step brings one stay to each side and nothing else.
  steps(10);
  seen = drain();
  // The first drain emptied the log, so ten steps with two listeners give 10 + 10 = 20 entries.
  EXPECT_EQ(count(seen, "Ground: collision stay Ball"), 10);
  EXPECT_EQ(count(seen, "Ball: collision stay Ground"), 10);
  EXPECT_EQ(seen.size(), 20u);

  // What the ball's side is told about the landing.
  ASSERT_EQ(ballLog.collisions.size(), 1u);
  // The list still has one element after many stays, so it holds details from the begin callback.
  const Collision& landing = ballLog.collisions[0];
  EXPECT_EQ(landing.collider, ground.getComponent<Collider>());
  EXPECT_EQ(landing.object, &ground);
  // The ground has no RigidBody, so the ball's side gets null here; code reading this field must
  // allow for static partners.
  EXPECT_EQ(landing.rigidbody, nullptr);
  EXPECT_EQ(landing.ownCollider, ball.getComponent<Collider>());
  ASSERT_FALSE(landing.contacts.empty());
  EXPECT_NEAR(landing.contacts[0].point.y, 0, 0.05f);
  // The normal points from the other collider towards the receiver: up for the ball, down for the
  // ground.
  EXPECT_NEAR(landing.normal.y, 1, 1e-3f);
  EXPECT_LT(landing.relativeVelocity.y, -1); // falling into the ground
  const Collision& groundSide = ground.getComponent<ContactLog>()->collisions[0];
  EXPECT_EQ(groundSide.rigidbody, &rb);
  EXPECT_NEAR(groundSide.normal.y, -1, 1e-3f);

  // Lifted off by code: one end each.
  ball.transform().setLocalPosition({0, 5, 0});
  // From y 5 the ball cannot fall back within three steps, so no new begin mixes with the two
  // ends.
  steps(3);
  seen = drain();
  EXPECT_EQ(count(seen, "Ball: collision end Ground"), 1);
  EXPECT_EQ(count(seen, "Ground: collision end Ball"), 1);
  EXPECT_EQ(seen.size(), 2u);
}

// Box2D may pair the fixtures either way round: create the two sides in both orders.
class TriggerOrder : public ContactTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TriggerOrder, AStaticZoneSeesAFallingBodyPassThrough) {
  // The zone spans y -1 to 1 and the rock is 0.5 high, so they overlap while the rock's centre is
  // between about 1.25 and -1.25.
  auto makeZone = [&] { return &box("Zone", {0, 0}, {2, 2}, kZoneLayer, true); };
  auto makeRock = [&] {
    SceneObject& rock = box("Rock", {0, 3}, {0.5f, 0.5f}, kPlayerLayer);
    body(rock);
    return &rock;
  };
  SceneObject* zone = GetParam() ? makeZone() : nullptr;
  SceneObject* rock = makeRock();
  if (!zone) zone = makeZone();
  logOn(*zone);
  logOn(*rock);

  steps(80); // falls through the zone and on
  const std::vector<std::string> seen = drain();
  EXPECT_EQ(count(seen, "Zone: trigger begin Rock"), 1);
  EXPECT_EQ(count(seen, "Rock: trigger begin Zone"), 1);
  EXPECT_EQ(count(seen, "Zone: trigger end Rock"), 1);
  EXPECT_EQ(count(seen, "Rock: trigger end Zone"), 1);
  // The number of stays depends on the fall speed, so it has just a lower bound, but both sides
  // must agree on it.
  const int stays = count(seen, "Zone: trigger stay Rock");
  EXPECT_GT(stays, 3);
  EXPECT_EQ(count(seen, "Rock: trigger stay Zone"), stays);
  EXPECT_EQ(std::count_if(seen.begin(), seen.end(),
                          [](const std::string& s) { return s.find("collision") != s.npos; }),
            0);
  // Begin, stays, end, in that order.
  EXPECT_EQ(seen.front(), GetParam() ? "Zone: trigger begin Rock" : "Rock: trigger begin Zone");
  // The object created first is told first in a step, so the last entry belongs to the one created
  // second: Rock when the zone came first.
  EXPECT_EQ(seen.back(), GetParam() ? "Rock: trigger end Zone" : "Zone: trigger end Rock");
}

INSTANTIATE_TEST_SUITE_P(BothOrders, TriggerOrder, ::testing::Bool());

// A and B have no body and K is kinematic, so three overlapping shapes stay silent until K turns
// dynamic.
TEST_F(ContactTest, ContactsNeedADynamicBody) {
  SceneObject& a = box("A", {0, 0}, {2, 2});
  SceneObject& b = box("B", {0.5f, 0}, {2, 2}, 0, true);
  SceneObject& k = box("K", {0, 0.5f}, {2, 2});
  body(k, BodyType::Kinematic);
  logOn(a);
  logOn(b);
  logOn(k);
  steps(5);
  EXPECT_TRUE(drain().empty());
  // Nothing moves here: the change of type alone must make the existing overlaps begin.
  k.getComponent<RigidBody>()->setBodyType(BodyType::Dynamic);
  k.getComponent<RigidBody>()->setGravityScale(0);
  steps(1);
  const std::vector<std::string> seen = drain();
  EXPECT_EQ(count(seen, "K: collision begin A"), 1);
  EXPECT_EQ(count(seen, "K: trigger begin B"), 1);
}

TEST_F(ContactTest, AMatrixChangeEndsAContactAndARevertBeginsItAgain) {
  SceneObject& zone = box("Zone", {0, 0}, {4, 4}, kZoneLayer, true);
  SceneObject& mover = box("Mover", {0, 0}, {1, 1}, kPlayerLayer);
  body(mover).setGravityScale(0);
  logOn(zone);
  steps(3);
  // The step that begins a contact brings no stay, so three steps give one begin and two stays.
  EXPECT_EQ(drain(),
            (std::vector<std::string>{"Zone: trigger begin Mover", "Zone: trigger stay Mover",
                                      "Zone: trigger stay Mover"}));

  Physics::ignoreLayerCollision(engine, kZoneLayer, kPlayerLayer);
  // Asked with the layers swapped, because the rule holds for the pair whichever is named first.
  EXPECT_FALSE(Physics::layersCollide(engine, kPlayerLayer, kZoneLayer));
  steps(1);
  EXPECT_EQ(drain(), (std::vector<std::string>{"Zone: trigger end Mover"}));
  steps(2);
  EXPECT_TRUE(drain().empty());

  Physics::ignoreLayerCollision(engine, kZoneLayer, kPlayerLayer, false);
  steps(1);
  EXPECT_EQ(drain(), (std::vector<std::string>{"Zone: trigger begin Mover"}));
}

TEST_F(ContactTest, ALayerChangeRefiltersTheShapes) {
  Physics::ignoreLayerCollision(engine, kZoneLayer, kPlayerLayer);
  SceneObject& zone = box("Zone", {0, 0}, {4, 4}, kZoneLayer, true);
  SceneObject& mover = box("Mover", {0, 0}, {1, 1}, kPlayerLayer);
  body(mover).setGravityScale(0);
  logOn(zone);
  steps(2);
  EXPECT_TRUE(drain().empty());
  // Just the zone and player pair is ignored, so on layer 0 the motionless mover starts to touch
  // the zone.
  mover.setLayer(0);
  steps(1);
  EXPECT_EQ(drain(), (std::vector<std::string>{"Zone: trigger begin Mover"}));
  EXPECT_TRUE(world().overlapPoint({0, 0}, LayerMask::of(0)));
}

// Destroys or deactivates its object when a trigger contact begins.
class Leaver : public Component {
public:
  explicit Leaver(bool destroy) : m_destroy(destroy) {}
  // Runs while the step is still delivering contacts, so the object goes away in the middle of its
  // own callback.
  void onTriggerBegin(Collider&) override {
    if (m_destroy)
      scene().destroy(object());
    else
      object().setActive(false);
  }

private:
  bool m_destroy;
};

TEST_F(ContactTest, DestroyingInsideACallbackIsSafe) {
  SceneObject& zone = box("Zone", {0, 0}, {4, 4}, kZoneLayer, true);
  logOn(zone);
  // Two movers arrive in the same step; the first destroys itself while the step's other
  // contacts are still being delivered.
  for (const char* name : {"A", "B"}) {
    SceneObject& mover = box(name, {0, 0}, {1, 1}, kPlayerLayer);
    body(mover).setGravityScale(0);
    mover.addComponent<Leaver>(true);
  }
  steps(3);
  const std::vector<std::string> seen = drain();
  // Both begins arrive, but a destroyed mover brings the zone neither a stay nor an end, unlike a
  // deactivated one.
  EXPECT_EQ(seen, (std::vector<std::string>{"Zone: trigger begin A", "Zone: trigger begin B"}));
  EXPECT_EQ(scene().find("A"), nullptr);
  // The circle of radius 3 covers the whole zone, and the zone is the one shape left in it.
  EXPECT_TRUE(world().overlapAll(QueryShape::circle({0, 0}, 3)).size() == 1u);
}

TEST_F(ContactTest, DeactivatingInsideACallbackEndsTheContactForTheOtherSide) {
  SceneObject& zone = box("Zone", {0, 0}, {4, 4}, kZoneLayer, true);
  SceneObject& mover = box("Mover", {0, 0}, {1, 1}, kPlayerLayer);
  body(mover).setGravityScale(0);
  mover.addComponent<Leaver>(false);
  logOn(zone);
  logOn(mover);
  steps(3);
  // The mover's own log stays empty, because Leaver switches the object off during the begin.
  EXPECT_EQ(drain(),
            (std::vector<std::string>{"Zone: trigger begin Mover", "Zone: trigger end Mover"}));
  EXPECT_FALSE(mover.activeSelf());
  // Must come before reactivation, or the new begin would switch the mover off again.
  mover.getComponent<Leaver>()->setEnabled(false);
  mover.setActive(true);
  steps(1);
  EXPECT_EQ(drain(),
            (std::vector<std::string>{"Zone: trigger begin Mover", "Mover: trigger begin Zone"}));
}

TEST_F(ContactTest, AChildColliderReportsToItsObjectAndToTheBodysObject) {
  box("Ground", {0, -0.5f}, {10, 1}, kGroundLayer);
  SceneObject& hero = object("Hero", {0, 0.6f}, kPlayerLayer);
  body(hero);
  SceneObject& feet = object("Feet", {0, 0}, kPlayerLayer, &hero.transform());
  feet.addComponent<BoxCollider>().setSize({1, 0.2f});
  logOn(hero);
  logOn(feet);
  EXPECT_EQ(feet.getComponent<Collider>()->attachedRigidbody(), hero.getComponent<RigidBody>());
  steps(20);
  const std::vector<std::string> seen = drain();
  // One touching shape is reported twice on the same side: to the collider's object and to the
  // parent that owns the body.
  EXPECT_EQ(count(seen, "Feet: collision begin Ground"), 1);
  EXPECT_EQ(count(seen, "Hero: collision begin Ground"), 1);
}

TEST_F(ContactTest, TurningATriggerSolidEndsOneKindAndBeginsTheOther) {
  SceneObject& zone = box("Zone", {0, 0}, {4, 4}, kZoneLayer, true);
  SceneObject& mover = box("Mover", {0, 0}, {1, 1}, kPlayerLayer);
  body(mover).setGravityScale(0);
  logOn(zone);
  steps(1);
  // Discards the trigger begin, so the next drain shows the switch alone.
  drain();
  zone.getComponent<Collider>()->setTrigger(false);
  steps(1);
  // Both entries come from one step, with the old kind ended before the new one begins.
  EXPECT_EQ(drain(),
            (std::vector<std::string>{"Zone: trigger end Mover", "Zone: collision begin Mover"}));
}

} // namespace
} // namespace gf::testing
