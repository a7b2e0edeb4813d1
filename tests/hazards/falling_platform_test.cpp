#include <optional>

#include "engine/physics/physics.hpp"
#include "game/hazards/PlatformRespawn.hpp"
#include "game/hazards/fallingPlatform.hpp"
#include "tests/hazards/hazard_fixture.hpp"
#include "tests/support/case_name.hpp"

namespace hazardtest {
namespace {

class Platform : public Level {
public:
  gf::SceneObject* platform() {
    const auto all = named("FallingPlatform");
    return all.empty() ? nullptr : all.front();
  }
  /// The standing platform's body type, or none while there is no platform.
  std::optional<gf::BodyType> bodyType() {
    if (!platform()) return std::nullopt;
    return platform()->getComponent<gf::RigidBody>()->bodyType();
  }
  /// The character lands on the platform and jumps off at once.
  void touchAndLeave() {
    place({-20, 2.75f});
    frames(1);
    place({0, 0.5f});
  }
};

TEST_F(Platform, GivesWayAfterATouchAndComesBackWhereItBeganToFall) {
  platform()->transform().setEulerAngles({0, 0, 15});
  touchAndLeave();
  frames(27); // 0.56 s after the touch
  EXPECT_EQ(bodyType(), gf::BodyType::Kinematic);
  frames(5); // 0.66 s
  EXPECT_EQ(bodyType(), gf::BodyType::Dynamic);
  EXPECT_EQ(count("PlatformDust"), 1);
  frames(5); // 0.76 s
  EXPECT_EQ(platform(), nullptr);
  frames(140); // 3.56 s
  EXPECT_EQ(platform(), nullptr);
  frames(5); // 3.66 s
  ASSERT_NE(platform(), nullptr);
  EXPECT_EQ(count("FallingPlatform"), 1);
  const gf::Transform& back = platform()->transform();
  EXPECT_NEAR(back.position().x, -20, 1e-4f);
  EXPECT_NEAR(back.position().y, 2, 1e-4f);
  EXPECT_NEAR(back.eulerAngles().z, 15, 1e-3f);
  EXPECT_EQ(bodyType(), gf::BodyType::Kinematic);
}

// The platform itself is gone while it is away: what brings it back is a PlatformRespawn the
// fall leaves at its old place, which ends with the new platform.
TEST_F(Platform, AFallenPlatformLeavesAPlatformRespawnThatBringsItBack) {
  EXPECT_TRUE(engine.activeScene().findObjectsOfType<PlatformRespawn>().empty());
  touchAndLeave();
  frames(40); // fallen and gone
  ASSERT_EQ(platform(), nullptr);
  const auto keepers = engine.activeScene().findObjectsOfType<PlatformRespawn>();
  ASSERT_EQ(keepers.size(), 1u);
  EXPECT_NEAR(keepers[0]->transform().position().x, -20, 1e-4f);
  EXPECT_TRUE(keepers[0]->platformPrefab);
  frames(150);
  EXPECT_NE(platform(), nullptr);
  EXPECT_EQ(count("PlatformRespawn"), 0);
}

TEST_F(Platform, TheReplacementGivesWayInItsTurn) {
  touchAndLeave();
  frames(190); // replaced
  ASSERT_NE(platform(), nullptr);
  platform()->transform().setEulerAngles({0, 0, 0});
  touchAndLeave();
  frames(33);
  EXPECT_EQ(bodyType(), gf::BodyType::Dynamic);
  EXPECT_EQ(spawned("PlatformDust"), 2);
}

using gftest::PrintTo;

struct SecondTouch {
  const char* name;
  int after; // frames after the first touch
};

class PlatformTouchedTwice : public Platform, public ::testing::WithParamInterface<SecondTouch> {};

TEST_P(PlatformTouchedTwice, GivesWayOnceAndComesBackOnce) {
  touchAndLeave();
  frames(GetParam().after);
  touchAndLeave();
  frames(40 - GetParam().after); // 0.8 s after the first touch: fallen and gone
  EXPECT_EQ(count("PlatformDust"), 1);
  frames(200);
  EXPECT_EQ(count("FallingPlatform"), 1);
}

INSTANTIATE_TEST_SUITE_P(Touches, PlatformTouchedTwice,
                         ::testing::Values(SecondTouch{"whileWaiting", 2},
                                           SecondTouch{"whileFalling", 31}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hazardtest
