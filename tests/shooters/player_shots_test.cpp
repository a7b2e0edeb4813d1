#include <cmath>

#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/shooters/shooters_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace shooterstest {
namespace {

constexpr float kNear = 1e-3f;

struct BoltCase {
  const char* target;
  gf::Vec2 from; // 0.8 left of the target, 0.5 below its centre
  float damage;  // to the enemy Foe
  int hits;      // "Hit" lines
};
void PrintTo(const BoltCase& c, std::ostream* os) { *os << c.target; }

class Bolt : public Range, public ::testing::WithParamInterface<BoltCase> {};

// The bolt flies along its x axis (+x here, 0.2 per frame) and tests along its y axis (+y, 0.3
// long, so only that ray can meet the target above it): it reaches the 0.6 wide target's
// column on the third frame.
TEST_P(Bolt, EndsOnTheFirstColliderItsUpRayMeetsAndDamagesOnlyAnEnemy) {
  const BoltCase c = GetParam();
  gf::Ref<gf::SceneObject> bolt = spawn("Bolt", c.from);
  frames(2);
  ASSERT_FALSE(ended(bolt));
  EXPECT_NEAR(at(*bolt).x, c.from.x + 0.4f, kNear);
  frames(1);
  ASSERT_TRUE(ended(bolt));
  ASSERT_EQ(count("Spark"), 1);
  EXPECT_NEAR(at(only("Spark")).x, c.from.x + 0.6f, kNear);
  EXPECT_EQ(foe().currentHealth, 10 - c.damage);
  EXPECT_EQ(lines("Hit"), c.hits);
  EXPECT_EQ(hero().currentHealth, 4.0f) << "the player's shot never hurts the character";
}

INSTANTIATE_TEST_SUITE_P(Targets, Bolt,
                         ::testing::Values(BoltCase{"Foe", {-10.8f, 4.5f}, 3, 1},
                                           BoltCase{"Rock", {-10.8f, 9.5f}, 0, 0},
                                           BoltCase{"Player1", {-0.8f, 0.1f}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.target); });

TEST_F(Range, ABoltTurnedAQuarterFliesUpAndTestsToItsLeft) {
  // Its x axis points up, its y axis to the left: the rock at (-10, 10) is met from the right.
  gf::Ref<gf::SceneObject> bolt = spawn("Bolt", {-9.5f, 8.75f}, 90);
  frames(4);
  EXPECT_FALSE(ended(bolt));
  EXPECT_NEAR(at(*bolt).y, 9.55f, kNear);
  frames(1); // y 9.75: the ray reaches x -9.8, inside the rock
  EXPECT_TRUE(ended(bolt));
}

struct SpawnCase {
  int dir;
  int bullets;
  float dx; // from the character
};
void PrintTo(const SpawnCase& c, std::ostream* os) {
  *os << "dir " << c.dir << ", " << c.bullets << " bullets";
}

class Spawner : public Range, public ::testing::WithParamInterface<SpawnCase> {
public:
  void press() {
    key("left ctrl", true);
    frames(1);
  }
};

TEST_P(Spawner, FireOneSpawnsOneBulletBesideTheCharacterOnItsFacingSide) {
  const SpawnCase c = GetParam();
  hero().dir = c.dir;
  press();
  EXPECT_EQ(count("Bullet"), c.bullets);
  if (c.bullets == 1) {
    const gf::Vec3 p = only("Bullet").transform().position();
    const gf::Vec3 h = object("Player1").transform().position();
    EXPECT_NEAR(p.x, h.x + c.dx, kNear);
    EXPECT_NEAR(p.y, h.y, kNear);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_NEAR(only("Bullet").transform().eulerAngles().z, 30, kNear) << "the spawner's turn";
  }
  frames(3); // held: no more
  EXPECT_EQ(count("Bullet"), c.bullets);
}

INSTANTIATE_TEST_SUITE_P(Facing, Spawner,
                         ::testing::Values(SpawnCase{0, 1, 1}, SpawnCase{1, 1, -1},
                                           SpawnCase{2, 0, 0}, SpawnCase{-1, 0, 0}),
                         [](const auto& info) {
                           const int d = info.param.dir;
                           return "dir" + std::string(d < 0 ? "Minus" : "") +
                                  std::to_string(std::abs(d));
                         });

// Nothing hits a bullet, so each ends by itself a second after its first frame: shot after
// shot, bullets must not pile up.
TEST_F(Range, EachBulletRemovesItselfAfterItsLifeTime) {
  for (int shot = 0; shot < 3; ++shot) {
    key("left ctrl", true);
    frames(1);
    key("left ctrl", false);
    frames(9);
  }
  EXPECT_EQ(count("Bullet"), 3);
  frames(25); // 1.02 s after the first shot's first frame, 0.62 s after the last
  EXPECT_EQ(count("Bullet"), 2);
  frames(25);
  EXPECT_EQ(count("Bullet"), 0);
}

struct BulletCase {
  int dir;
  gf::Vec2 velocity;
  bool flipped;
};
void PrintTo(const BulletCase& c, std::ostream* os) { *os << "dir " << c.dir; }

class Bullet : public Range, public ::testing::WithParamInterface<BulletCase> {};

TEST_P(Bullet, FliesBySpeedTimesFrameTimeOnTheFacingAtItsSpawn) {
  const BulletCase c = GetParam();
  hero().dir = c.dir;
  gf::SceneObject& bullet = spawn("Bullet", {-30, 20});
  // What the bullet finds; only a known facing changes it.
  bullet.getComponent<gf::RigidBody>()->setVelocity({0, 7});
  bullet.getComponent<gf::SpriteRenderer>()->flipX = true;
  frames(1);
  hero().dir = c.dir == 1 ? 0 : 1; // read once, at the first frame
  frames(1);

  const gf::Vec2 v = bullet.getComponent<gf::RigidBody>()->velocity();
  EXPECT_NEAR(v.x, c.velocity.x, kNear);
  EXPECT_NEAR(v.y, c.velocity.y, kNear);
  EXPECT_EQ(bullet.getComponent<gf::SpriteRenderer>()->flipX, c.flipped);
}

// Speed 50 × 0.02 s.
INSTANTIATE_TEST_SUITE_P(Facing, Bullet,
                         ::testing::Values(BulletCase{1, {-1, 0}, true},
                                           BulletCase{0, {1, 0}, false},
                                           BulletCase{3, {0, 7}, true}));

struct ArrowCase {
  gf::Vec2 camera;
  gf::Vec2 pointer; // screen pixels
  float degrees;    // the arrow's turn: four times the pointer's angle
};
void PrintTo(const ArrowCase& c, std::ostream* os) {
  *os << "pointer " << gftest::Point{c.pointer};
}

class Arrow : public Range, public ::testing::WithParamInterface<ArrowCase> {};

// 1280 x 720 pixels, 72 per unit: the arrow at (2, 1) is at pixel (784, 432) with the camera
// at the origin, and at the centre (640, 360) with the camera on it.
TEST_P(Arrow, TurnsFourTimesTheScreenAngleToThePointer) {
  const ArrowCase c = GetParam();
  object("Main Camera").transform().setPosition({c.camera, -10});
  gf::InputEvent move;
  move.kind = gf::InputEvent::Kind::MouseMove;
  move.position = c.pointer;
  engine.input().push(move);
  frames(1);

  const float rad = c.degrees * gf::kDegToRad;
  const gf::Vec3 right = object("Arrow").transform().right();
  EXPECT_NEAR(right.x, std::cos(rad), kNear);
  EXPECT_NEAR(right.y, std::sin(rad), kNear);
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, Arrow,
    ::testing::Values(ArrowCase{{0, 0}, {884, 432}, 0},          // 0 degrees
                      ArrowCase{{0, 0}, {884, 532}, 180},        // 45
                      ArrowCase{{0, 0}, {884, 489.735f}, 120},   // 30
                      ArrowCase{{0, 0}, {684, 473.421f}, 270},   // 157.5
                      ArrowCase{{2, 1}, {740, 460}, 180},        // 45 from the centre
                      ArrowCase{{2, 1}, {740, 417.735f}, 120})); // 30 from the centre

} // namespace
} // namespace shooterstest
