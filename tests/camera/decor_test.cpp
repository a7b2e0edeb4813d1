/*
 * Checks two decorations: the windmill's steady turn and the crate sprite that stretches with its
 * body's speed. The stretch is measured as the sprite's world matrix relative to the one saved by
 * `recordRest()`, so that call must come before `deformation()` is read. `drive()` then sets a
 * velocity and runs one frame for it to show.
 */
#include "engine/physics/rigid_body.hpp"
#include "game/decor/SquashAndStretch.hpp"
#include "tests/camera/camera_fixture.hpp"

namespace cameratest {
namespace {

class Decor : public Level {
public:
  void SetUp() override { frames(1, kFrame); }
  // At one turn per second, a frame of 0.05 s turns the windmill by 18 degrees, and 20 frames make
  // a full circle.
  static constexpr float kFrame = 0.05f;

  float windmillAngle() { return object("Windmill").transform().eulerAngles().z; }

  /// The crate's sprite, wherever it hangs.
  gf::Transform& sprite() { return *get<SquashAndStretch>("Crate").Sprite; }
  /// The sprite's world linear map, relative to the one it had at rest: the deformation.
  gf::Affine deformation() { return sprite().worldMatrix() * m_rest.inverse(); }
  void recordRest() { m_rest = sprite().worldMatrix(); }
  void drive(gf::Vec2 velocity) {
    get<gf::RigidBody>("Crate").setVelocity(velocity);
    frames(1, kFrame);
  }
  // The object the sprite hangs from at run time; its right axis shows the stretch direction.
  gf::Transform& carrier() { return object("_squash_Crate").transform(); }

private:
  gf::Affine m_rest;
};

void expectVec(gf::Vec3 actual, gf::Vec3 expected) { expectNear(actual, expected, 1e-4f); }

TEST_F(Decor, ANegativeSpeedTurnsClockwiseOncePerSecond) {
  // The fixture's windmill starts at 30 degrees; the first frame already turned it by 18.
  EXPECT_NEAR(windmillAngle(), 12, 1e-3f);
  frames(5, kFrame); // a quarter second more
  // 12 − 90 = −78, which reads as 282 in the 0 to 360 range.
  EXPECT_NEAR(windmillAngle(), 282, 1e-3f);
  frames(15, kFrame);
  EXPECT_NEAR(windmillAngle(), 12, 1e-2f);
}

TEST_F(Decor, TheTurnScalesWithGameTime) {
  engine.time().setTimeScale(0);
  frames(10, kFrame);
  EXPECT_NEAR(windmillAngle(), 12, 1e-3f);
}

TEST_F(Decor, ABodyAtRestShowsItsSpriteAtItsStartingScaleOnTheCarrier) {
  EXPECT_EQ(sprite().parent(), &carrier());
  expectVec(sprite().lossyScale(), {0.5f, 0.8f, 1});
  expectVec(sprite().position(), at("Crate"));
  expectVec(carrier().localScale(), {1, 1, 1});
}

TEST_F(Decor, TheSpriteStretchesAlongTheVelocityAndThinsAcrossIt) {
  recordRest();
  struct Case {
    gf::Vec2 velocity;
    // Fits 1 + speed / 10 in these cases: speed 10 gives 2, and (3, 4), with speed 5, gives 1.5.
    float along;
  };
  for (const Case& c :
       {Case{{10, 0}, 2}, Case{{0, -10}, 2}, Case{{-6, 8}, 2}, Case{{3, 4}, 1.5f}}) {
    SCOPED_TRACE(testing::Message() << "velocity " << c.velocity.x << ", " << c.velocity.y);
    drive(c.velocity);
    const gf::Vec3 u = gf::Vec3(c.velocity.normalized());
    // The direction turned by a quarter. Scaling it by 1 / `along` keeps the sprite's area
    // unchanged.
    const gf::Vec3 across{-u.y, u.x, 0};
    const gf::Affine d = deformation();
    expectVec(d.linear(u), u * c.along);
    expectVec(d.linear(across), across * (1 / c.along));
    expectVec(carrier().right(), u);
    expectVec(sprite().position(), at("Crate"));
  }
}

TEST_F(Decor, SlowBodiesKeepTheLastDirectionAndReturnToTheirStartingScale) {
  recordRest();
  // Gives the carrier an upward direction for the slow cases to keep.
  drive({0, 10});
  struct Case {
    gf::Vec2 velocity;
    bool turns;
  };
  // A speed of 0.1 is still too slow to turn the carrier, 0.11 is enough. The turning case comes
  // last because it replaces the upward direction the others expect.
  for (const Case& c : {Case{{0.1f, 0}, false}, Case{{0, -0.1f}, false}, Case{{0, 0}, false},
                        Case{{0.11f, 0}, true}}) {
    SCOPED_TRACE(testing::Message() << "velocity " << c.velocity.x << ", " << c.velocity.y);
    drive(c.velocity);
    expectVec(carrier().right(), c.turns ? gf::Vec3{1, 0, 0} : gf::Vec3{0, 1, 0});
  }
  drive({0, 0});
  const gf::Affine d = deformation();
  expectVec(d.linear({1, 0, 0}), {1, 0, 0});
  expectVec(d.linear({0, 1, 0}), {0, 1, 0});
}

} // namespace
} // namespace cameratest
