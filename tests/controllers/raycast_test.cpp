#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "tests/controllers/controllers_fixture.hpp"
#include "tests/support/case_name.hpp"
#include "tests/support/scene_json.hpp"

namespace controllertest {
namespace {

constexpr float kSkin = Controller2D::skinWidth;
constexpr float kTolerance = 1e-4f;

void expectMoved(gf::Vec3 moved, gf::Vec3 expected) {
  EXPECT_NEAR(moved.x, expected.x, kTolerance);
  EXPECT_NEAR(moved.y, expected.y, kTolerance);
  EXPECT_EQ(moved.z, expected.z);
}

// Contacts, side by side.

struct Sides {
  bool above, below, left, right;
};

using gftest::PrintTo;

struct SideCase {
  const char* name;
  gf::Vec2 start; // of the 1x2 box's centre
  gf::Vec3 velocity;
  gf::Vec3 moved;
  Sides sides;
};

class Contacts : public RaycastLevel, public ::testing::WithParamInterface<SideCase> {};

TEST_P(Contacts, TheMoveStopsAtWhatTheRaysHitAndReportsThatSide) {
  const SideCase& c = GetParam();
  frames(1);
  placeBox(c.start);
  expectMoved(move(c.velocity), c.moved);
  const Controller2D::CollisionInfo& got = controller().collisions;
  EXPECT_EQ(got.above, c.sides.above);
  EXPECT_EQ(got.below, c.sides.below);
  EXPECT_EQ(got.left, c.sides.left);
  EXPECT_EQ(got.right, c.sides.right);
  EXPECT_FALSE(got.climbingSlope);
  EXPECT_EQ(got.slopeAngle, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Contacts,
    ::testing::Values(
        SideCase{"wallRight", {9, 1.5f}, {1, 0, 0}, {0.5f, 0, 0}, {false, false, false, true}},
        SideCase{"wallLeft", {-9, 1.5f}, {-1, 0, 0}, {-0.5f, 0, 0}, {false, false, true, false}},
        SideCase{"ceiling", {0, 3.5f}, {0, 2, 0}, {0, 1.5f, 0}, {true, false, false, false}},
        SideCase{"floor", {0, 1.5f}, {0, -1, 0}, {0, -0.5f, 0}, {false, true, false, false}},
        SideCase{"cornerBelowRight",
                 {9, 1.5f},
                 {1, -1, 0},
                 {0.5f, -0.5f, 0},
                 {false, true, false, true}},
        SideCase{"openAirKeepsZ",
                 {0, 3},
                 {0.3f, -0.2f, 0.7f},
                 {0.3f, -0.2f, 0.7f},
                 {false, false, false, false}},
        SideCase{"standingWithoutFallCastsNoVerticalRays",
                 {0, 1},
                 {0.3f, 0, 0},
                 {0.3f, 0, 0},
                 {false, false, false, false}},
        SideCase{"standingWithGravity",
                 {0, 1},
                 {0.3f, -0.05f, 0},
                 {0.3f, 0, 0},
                 {false, true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// Ray counts and spacing: a thin obstacle between two rays is missed.

struct SpacingCase {
  const char* name;
  bool sideRays; // else the bottom rays
  int rayCount;  // as the scene sets it
  float shiftX;  // horizontal part of a fall
  float lo, hi;  // the obstacle's band along the box side, from its bottom or left edge
  bool hit;
};

class RaySpacing : public RaycastLevel, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(RaySpacing, RaysAreSpreadEvenlyOverTheInsetSide) {
  const SpacingCase& c = GetParam();
  (c.sideRays ? controller().horizontalRayCount : controller().verticalRayCount) = c.rayCount;
  frames(1);
  EXPECT_EQ(c.sideRays ? controller().horizontalRayCount : controller().verticalRayCount,
            std::max(c.rayCount, 2));

  if (c.sideRays) {
    // A ledge 0.2 ahead of the box standing at (0, 1), across the band's heights.
    addBlock({0.95f, (c.lo + c.hi) / 2}, {0.5f, c.hi - c.lo});
    const float dx = move({1, 0, 0}).x;
    EXPECT_NEAR(dx, c.hit ? 0.2f : 1.0f, kTolerance);
    EXPECT_EQ(controller().collisions.right, c.hit);
  } else {
    // A post 0.5 high under the band; the box falls from 1 above the floor.
    placeBox({0, 2});
    addBlock({-0.5f + (c.lo + c.hi) / 2, 0.25f}, {c.hi - c.lo, 0.5f});
    const float dy = move({c.shiftX, -2, 0}).y;
    EXPECT_NEAR(dy, c.hit ? -0.5f : -1.0f, kTolerance);
    EXPECT_TRUE(controller().collisions.below);
  }
}

// Side rays of the 2-high box sit at 0.015 + i * 1.97 / (count - 1) above its bottom; bottom
// rays of the 1-wide box at 0.015 + i * 0.97 / (count - 1) from its left edge (plus the shift).
INSTANTIATE_TEST_SUITE_P(
    Cases, RaySpacing,
    ::testing::Values(SpacingCase{"sideFourMissesMiddle", true, 4, 0, 0.9f, 1.1f, false},
                      SpacingCase{"sideThreeHitsMiddle", true, 3, 0, 0.9f, 1.1f, true},
                      SpacingCase{"sideFourHitsSecond", true, 4, 0, 0.6f, 0.75f, true},
                      SpacingCase{"sideThreeMissesSecond", true, 3, 0, 0.6f, 0.75f, false},
                      SpacingCase{"sideZeroBecomesTwo", true, 0, 0, 1.95f, 2.5f, true},
                      SpacingCase{"sideOneBecomesTwo", true, 1, 0, 1.95f, 2.5f, true},
                      SpacingCase{"sideTwoMissesMiddle", true, 2, 0, 0.9f, 1.1f, false},
                      SpacingCase{"bottomFourMissesMiddle", false, 4, 0, 0.45f, 0.55f, false},
                      SpacingCase{"bottomThreeHitsMiddle", false, 3, 0, 0.45f, 0.55f, true},
                      SpacingCase{"bottomOneBecomesTwo", false, 1, 0, 0.95f, 1.05f, true},
                      SpacingCase{"bottomRaysCastFromAfterTheSideMove", false, 4, 0.5f, 1.1f, 1.2f,
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastLevel, SpacingIsFixedOnTheFirstFrameWhileOriginsFollowTheCollider) {
  frames(1);
  // Doubling the height after the first frame keeps the four side rays 0.657 apart, over the
  // lower half only: a ledge where the third ray of the new height would be is missed.
  object("Box").getComponent<gf::BoxCollider>()->setSize({1, 4});
  placeBox({0, 2});
  addBlock({0.95f, 2.675f}, {0.5f, 0.15f});
  EXPECT_NEAR(move({1, 0, 0}).x, 1.0f, kTolerance);

  placeBox({0, 2});
  // The top rays start from the new top: a block 0.2 above its right corner stops the box.
  addBlock({-0.5f + 0.985f, 4.3f}, {0.1f, 0.2f});
  EXPECT_NEAR(move({0, 1, 0}).y, 0.2f, kTolerance);
  EXPECT_TRUE(controller().collisions.above);
}

// Slopes.

constexpr float kFootX = 2;

/// Where a slope met from flat ground takes the box standing with its right side 0.5 before
/// the foot, moving `dx`: the flat distance to the foot first, the rest along the slope.
gf::Vec3 arrival(float degrees, float dx) {
  const float a = degrees * gf::kDegToRad;
  const float toFoot = 0.5f + kSkin / std::tan(a);
  const float rest = dx - toFoot;
  return {toFoot + std::cos(a) * rest, std::sin(a) * rest, 0};
}

struct SlopeCase {
  const char* name;
  float degrees;
  bool climbs;
};

class SlopeLimit : public RaycastLevel, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeLimit, SlopesUpToEightyDegreesAreClimbedSteeperOnesStopTheBox) {
  const SlopeCase& c = GetParam();
  addSlope(kFootX, c.degrees);
  frames(1);
  placeBox({1, 1});
  const gf::Vec3 moved = move({1.5f, 0, 0});
  const Controller2D::CollisionInfo& got = controller().collisions;
  EXPECT_EQ(got.climbingSlope, c.climbs);
  EXPECT_EQ(got.below, c.climbs);
  EXPECT_EQ(got.right, !c.climbs);
  if (c.degrees == 80) {
    ASSERT_EQ(got.slopeAngle, 80.0f) << "this slope must be the limit itself";
  }
  if (c.climbs) {
    EXPECT_NEAR(got.slopeAngle, c.degrees, 1e-3f);
    expectMoved(moved, arrival(c.degrees, 1.5f));
  } else {
    EXPECT_EQ(got.slopeAngle, 0);
    expectMoved(moved, {0.5f + kSkin / std::tan(c.degrees * gf::kDegToRad), 0, 0});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SlopeLimit,
                         ::testing::Values(SlopeCase{"gentle", 30, true},
                                           SlopeCase{"steep", 70, true},
                                           SlopeCase{"limit", 80, true},
                                           SlopeCase{"tooSteep", 81, false},
                                           SlopeCase{"wall", 90, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class Slopes : public RaycastLevel {
public:
  /// A 30 degree slope; the box climbs onto it from the flat.
  void climbOn() {
    addSlope(kFootX, kDegrees);
    frames(1);
    placeBox({1, 1});
    expectMoved(move({3, 0, 0}), arrival(kDegrees, 3));
    ASSERT_TRUE(controller().collisions.climbingSlope);
  }
  /// Height of the slope's surface at `x`.
  static float surface(float x) { return (x - kFootX) * std::tan(kDegrees * gf::kDegToRad); }

  static constexpr float kDegrees = 30;
};

TEST_F(Slopes, OnTheSameSlopeTheWholeMoveTurnsAlongIt) {
  climbOn();
  const float angle = controller().collisions.slopeAngle;
  // Set 0.2 back from the slope, the box still turns at once: only a new angle means a foot.
  placeBox((boxPosition() - gf::Vec3{0.2f, 0, 0}).xy());
  const gf::Vec3 moved = move({1, -0.1f, 0}); // with a little gravity
  const float a = kDegrees * gf::kDegToRad;
  expectMoved(moved, {std::cos(a), std::sin(a), 0});
  EXPECT_TRUE(controller().collisions.climbingSlope);
  EXPECT_TRUE(controller().collisions.below);
  EXPECT_EQ(controller().collisions.slopeAngleOld, angle);

  move({0, 0, 0});
  EXPECT_EQ(controller().collisions.slopeAngle, 0);
  EXPECT_EQ(controller().collisions.slopeAngleOld, angle);
  EXPECT_FALSE(controller().collisions.below);
}

TEST_F(Slopes, AWallAheadStopsTheClimbOnTheSlopeLine) {
  climbOn();
  const gf::Bounds b = object("Box").getComponent<gf::BoxCollider>()->bounds();
  // Above the bottom ray, so only the upper side rays find it.
  addBlock({b.max().x + 0.8f, b.min().y + 2.8f}, {1, 5});
  const gf::Vec3 moved = move({1, 0, 0});
  expectMoved(moved, {0.3f, std::tan(kDegrees * gf::kDegToRad) * 0.3f, 0});
  EXPECT_TRUE(controller().collisions.right);
  EXPECT_TRUE(controller().collisions.climbingSlope);
}

TEST_F(Slopes, AJumpFasterThanTheClimbKeepsItsRiseAndIsNotAClimb) {
  climbOn();
  const gf::Vec3 moved = move({0.3f, 1, 0});
  EXPECT_EQ(moved.y, 1.0f);
  EXPECT_FALSE(controller().collisions.climbingSlope);
  EXPECT_FALSE(controller().collisions.below);
  EXPECT_EQ(controller().collisions.slopeAngle, 0);
  // The slope in front still takes the horizontal part like a wall.
  EXPECT_NEAR(moved.x, 0, kTolerance);
  EXPECT_TRUE(controller().collisions.right);
}

TEST_F(Slopes, GoingDownTheFallStopsOnTheSurface) {
  climbOn();
  move({-0.5f, -1, 0});
  const Controller2D::CollisionInfo& got = controller().collisions;
  EXPECT_FALSE(got.left);
  EXPECT_FALSE(got.right);
  EXPECT_FALSE(got.climbingSlope);
  EXPECT_TRUE(got.below);
  // The rightmost bottom ray meets the surface first: the box ends on the slope there.
  const gf::Bounds b = object("Box").getComponent<gf::BoxCollider>()->bounds();
  const float rayX = b.max().x - kSkin;
  EXPECT_NEAR(b.min().y, surface(rayX), kTolerance);
}

TEST_F(Slopes, SomethingAboveCutsTheClimbShortAlongTheSlope) {
  addSlope(kFootX, kDegrees);
  // A roof 0.1 above the top of the box once it is on the slope.
  frames(1);
  placeBox({kFootX + 1, surface(kFootX + 1.5f) + 1});
  move({0.1f, -0.1f, 0}); // settle on the slope as its climb
  ASSERT_TRUE(controller().collisions.climbingSlope);
  const float top = object("Box").getComponent<gf::BoxCollider>()->bounds().max().y;
  addBlock({kFootX + 1, top + 0.1f + 0.5f}, {4, 1});

  const gf::Vec3 moved = move({1, 0, 0});
  const float a = kDegrees * gf::kDegToRad;
  EXPECT_NEAR(moved.y, 0.1f, kTolerance);
  EXPECT_NEAR(moved.x, 0.1f / std::tan(a), kTolerance);
  EXPECT_TRUE(controller().collisions.above);
  EXPECT_TRUE(controller().collisions.climbingSlope);
}

// The collisions field in scene files and dumps.

TEST(Controller2DField, CollisionsReadAndWriteByNameAndABadKeyIsNamed) {
  gf::test::TempDir dir;
  gf::Project project;
  project.setContentDir(dir.path());
  gf::Engine engine(project);
  const auto scene = [&](const std::string& collisions) {
    return R"({"objects": [{"name": "Box", "components": [{"type": "BoxCollider"},
      {"type": "Controller2D", "fields": {"collisions": )" +
           collisions + "}}]}]}";
  };
  ASSERT_TRUE(engine.scenes().loadNow(
      dir.write("good.json", scene(R"({"below": true, "slopeAngle": 12.5})")).string()));
  gf::DumpContext dump;
  const auto* c = engine.findPath("Box")->getComponent<Controller2D>();
  const gf::json written = gf::readField(*c, "collisions", dump);
  EXPECT_EQ(written["below"], true);
  EXPECT_EQ(written["above"], false);
  EXPECT_EQ(written["slopeAngle"], 12.5);

  gf::LogCapture log;
  EXPECT_FALSE(
      engine.scenes().loadNow(dir.write("bad.json", scene(R"({"sideways": true})")).string()));
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0].text;
  EXPECT_NE(line.find("bad.json"), std::string::npos) << line;
  EXPECT_NE(line.find("/objects/0/components/1/fields/collisions"), std::string::npos) << line;
  EXPECT_NE(line.find("sideways"), std::string::npos) << line;
}

} // namespace
} // namespace controllertest
