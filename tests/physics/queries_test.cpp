/*
 * Runs rays, shape casts and overlaps against one small static world and compares the colliders
 * found, then the distance, normal and point of the first hit. A table row wraps its query in a
 * lambda that returns a list, so single-hit and all-hits queries go through the same parameterised
 * test. The fixture builds a new engine and world for each test, so the separate tests at the end
 * may add objects or change settings. Apart from the character case, the queries run without a
 * physics step after the colliders are created.
 */
#include <cmath>
#include <functional>
#include <optional>

#include "tests/physics/physics_fixture.hpp"

namespace gf::testing {
namespace {

// The world every query case runs against (all static colliders):
//   Wall    box 2x2 at (5, 0)            x 4..6, y -1..1      Ground layer
//   Ball    circle r 1 at (0, 5)         bottom at y 4        Ground layer
//   Zone    trigger box 2x2 at (-5, 0)   x -6..-4             Zone layer
//   Pill    vertical capsule 1x3 at (0, -5): top at y -3.5    Ground layer
//   First, Second: boxes 1x1 both at (10, 0), created in that order
class QueryTest : public PhysicsTest {
protected:
  // Creation order matters: First and Second share one place, so a tie between them can be settled
  // only by which was added earlier.
  QueryTest() {
    box("Wall", {5, 0}, {2, 2}, kGroundLayer);
    object("Ball", {0, 5}, kGroundLayer).addComponent<CircleCollider>().setRadius(1);
    box("Zone", {-5, 0}, {2, 2}, kZoneLayer, true);
    auto& pill = object("Pill", {0, -5}, kGroundLayer).addComponent<CapsuleCollider>();
    // Width 1 gives round ends of radius 0.5, so the upper end is centred on (0, -4).
    pill.setSize({1, 3});
    box("First", {10, 0}, {1, 1}, kGroundLayer);
    box("Second", {10, 0}, {1, 1}, kGroundLayer);
  }
};

constexpr LayerMask kAll = LayerMask::all();
constexpr LayerMask kNoZone{~(1u << kZoneLayer)};
// With this mask just Zone can still be found, since the other five colliders are on the ground
// layer.
constexpr LayerMask kNoGround{~(1u << kGroundLayer)};

// One query and what it must find, in order. Whenever something is found the distance is compared,
// so a row that leaves it out expects 0, as the overlaps do. An empty normal or point is not
// compared.
struct QueryCase {
  const char* name;
  std::function<std::vector<QueryHit>(PhysicsWorld&)> run;
  std::vector<std::string> expected;
  float distance = 0;              // of the first hit
  std::optional<Vec2> normal = {}; // of the first hit
  std::optional<Vec2> point = {};  // of the first hit
};

// GoogleTest finds this by argument-dependent lookup and prints the name in a failure instead of
// the bytes of the struct.
void PrintTo(const QueryCase& c, std::ostream* out) { *out << c.name; }

// Turns a miss into an empty list, so a row without expected names works for single-hit queries
// too.
std::vector<QueryHit> one(QueryHit hit) {
  return hit ? std::vector<QueryHit>{hit} : std::vector<QueryHit>{};
}

const QueryCase kCases[] = {
    // Rays.
    {"ray hits the wall face",
     [](PhysicsWorld& w) {
       return one(w.raycast({0, 0}, {1, 0}, 10));
     },
     {"Wall"},
     4,
     Vec2{-1, 0},
     Vec2{4, 0}},
    {"ray too short",
     [](PhysicsWorld& w) {
       return one(w.raycast({0, 0}, {1, 0}, 3.9f));
     },
     {}},
    {"ray direction is normalised",
     [](PhysicsWorld& w) {
       // If the length 7 were kept, the distance could come out as 4 / 7 instead of 4.
       return one(w.raycast({0, 0}, {7, 0}, 10));
     },
     {"Wall"},
     4},
    {"ray from inside starts at 0",
     [](PhysicsWorld& w) {
       // The start is the centre of Wall, which reports distance 0, a normal against the ray and
       // the start as the point. First and Second follow, both at 9.5 - 5 = 4.5.
       return w.raycastAll({5, 0}, {1, 0}, 10);
     },
     {"Wall", "First", "Second"},
     0,
     Vec2{-1, 0},
     Vec2{5, 0}},
    {"all ray hits by distance, ties by creation",
     [](PhysicsWorld& w) {
       return w.raycastAll({0, 0}, {1, 0}, 20);
     },
     {"Wall", "First", "Second"},
     4},
    {"ray hits a trigger",
     [](PhysicsWorld& w) {
       return one(w.raycast({0, 0}, {-1, 0}, 10));
     },
     {"Zone"},
     4,
     Vec2{1, 0}},
    {"ray mask leaves the trigger out",
     [](PhysicsWorld& w) {
       return one(w.raycast({0, 0}, {-1, 0}, 10, kNoZone));
     },
     {}},
    {"ray with no direction tests in place",
     [](PhysicsWorld& w) {
       // Without a direction the distance 10 has no effect and (5.5, 0) is tested as a point
       // inside Wall. There is no ray to oppose, hence the zero normal.
       return w.raycastAll({5.5f, 0}, {0, 0}, 10);
     },
     {"Wall"},
     0,
     Vec2{0, 0}},
    {"ray of zero length tests in place",
     [](PhysicsWorld& w) {
       return w.raycastAll({-5, 0}, {1, 0}, 0);
     },
     {"Zone"},
     0},
    {"ray into the round end of the capsule",
     [](PhysicsWorld& w) {
       // At x 0.3 the round end rises sqrt(0.25 - 0.09) = 0.4 above its centre at y -4, so the ray
       // meets it at y -3.6 after 3.6. A flat top would give 3.5.
       return one(w.raycast({0.3f, 0}, {0, -1}, 10));
     },
     {"Pill"},
     4 - std::sqrt(0.25f - 0.09f),
     std::nullopt},
    {"ray along an infinite distance",
     [](PhysicsWorld& w) {
       return one(w.raycast({0, 0}, {0, 1}, std::numeric_limits<float>::infinity()));
     },
     {"Ball"},
     4,
     Vec2{0, -1},
     Vec2{0, 4}},

    // Shape casts.
    {"circle cast to the wall",
     [](PhysicsWorld& w) {
       // The distance is how far the centre travels, 4 - 0.5 = 3.5, while the point is where the
       // surfaces meet.
       return one(w.cast(QueryShape::circle({0, 0}, 0.5f), {1, 0}, 10));
     },
     {"Wall"},
     3.5f,
     Vec2{-1, 0},
     Vec2{4, 0}},
    {"circle cast up to the ball",
     [](PhysicsWorld& w) {
       return one(w.cast(QueryShape::circle({0, 2}, 0.5f), {0, 1}, 5));
     },
     {"Ball"},
     1.5f,
     Vec2{0, -1},
     Vec2{0, 4}},
    {"box cast down to the capsule",
     [](PhysicsWorld& w) {
       return one(w.cast(QueryShape::box({0, 0}, {1, 1}), {0, -1}, 10));
     },
     {"Pill"},
     3,
     Vec2{0, 1}},
    {"turned box cast leads with its corner",
     [](PhysicsWorld& w) {
       // Turned by 45 degrees, the unit box reaches half its diagonal ahead of its centre, about
       // 0.707, so it travels about 3.293 instead of 3.5.
       return one(w.cast(QueryShape::box({0, 0}, {1, 1}, 45), {1, 0}, 10));
     },
     {"Wall"},
     4 - std::sqrt(0.5f),
     Vec2{-1, 0}},
    {"vertical capsule cast",
     [](PhysicsWorld& w) {
       return one(w.cast(QueryShape::capsule({0, 0}, {1, 2}), {1, 0}, 10));
     },
     {"Wall"},
     3.5f},
    {"horizontal capsule cast",
     [](PhysicsWorld& w) {
       // The size is the full extent: 2 wide reaches 1 ahead of the centre, so the cast travels 4
       // - 1 = 3.
       return one(
           w.cast(QueryShape::capsule({0, 0}, {2, 1}, CapsuleDirection::Horizontal), {1, 0}, 10));
     },
     {"Wall"},
     3},
    {"cast that falls short",
     [](PhysicsWorld& w) {
       return one(w.cast(QueryShape::circle({0, 0}, 0.5f), {1, 0}, 3.4f));
     },
     {}},
    {"cast from inside starts at 0",
     [](PhysicsWorld& w) {
       // The circle spans x 3.3 to 4.3 and overlaps the face at 4 from the start. The normal then
       // opposes the cast and the point is the circle's centre.
       return one(w.cast(QueryShape::circle({3.8f, 0}, 0.5f), {1, 0}, 5));
     },
     {"Wall"},
     0,
     Vec2{-1, 0},
     Vec2{3.8f, 0}},
    {"all cast hits by distance, ties by creation",
     [](PhysicsWorld& w) {
       return w.castAll(QueryShape::circle({0, 0}, 0.25f), {1, 0}, 20);
     },
     {"Wall", "First", "Second"},
     3.75f},
    {"cast with no direction tests in place",
     [](PhysicsWorld& w) {
       return w.castAll(QueryShape::circle({4.2f, 0}, 0.1f), {}, 10);
     },
     {"Wall"},
     0},
    {"cast in place next to the wall finds nothing",
     [](PhysicsWorld& w) {
       return w.castAll(QueryShape::circle({3.5f, 0}, 0.1f), {1, 0}, 0);
     },
     {}},
    {"cast mask",
     [](PhysicsWorld& w) {
       return w.castAll(QueryShape::circle({0, 0}, 0.25f), {1, 0}, 20, kNoGround);
     },
     {}},

    // Overlaps.
    {"overlap circle",
     [](PhysicsWorld& w) {
       return w.overlapAll(QueryShape::circle({5, 0}, 0.1f));
     },
     {"Wall"}},
    {"overlap circle with a mask",
     [](PhysicsWorld& w) {
       return w.overlapAll(QueryShape::circle({5, 0}, 0.1f), kNoGround);
     },
     {}},
    {"overlap box keeps creation order",
     [](PhysicsWorld& w) {
       return w.overlapAll(QueryShape::box({10, 0}, {0.5f, 0.5f}));
     },
     {"First", "Second"}},
    {"overlap box reaching two colliders",
     [](PhysicsWorld& w) {
       // The box spans x 5.5 to 9.5. It overlaps Wall, which ends at 6, and merely touches First
       // and Second, which begin at 9.5, so touching counts as an overlap.
       return w.overlapAll(QueryShape::box({7.5f, 0}, {4, 1}));
     },
     {"Wall", "First", "Second"}},
    {"overlap trigger",
     [](PhysicsWorld& w) {
       return w.overlapAll(QueryShape::box({-5, 0}, {1, 1}));
     },
     {"Zone"}},
    {"overlap point",
     [](PhysicsWorld& w) {
       return w.overlapPointAll({10.2f, 0.4f});
     },
     {"First", "Second"}},
    {"overlap point in empty space",
     [](PhysicsWorld& w) {
       return w.overlapPointAll({0, 0});
     },
     {}},
    {"overlap point in the capsule's round end",
     [](PhysicsWorld& w) {
       return w.overlapPointAll({0, -3.6f});
     },
     {"Pill"}},
    {"overlap point beside the round end, inside its box",
     [](PhysicsWorld& w) {
       // The point is about 0.6 from the round end's centre (0, -4), more than the radius 0.5,
       // although the capsule's bounding box contains it.
       return w.overlapPointAll({0.45f, -3.6f});
     },
     {}},
};

class QueryCases : public QueryTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QueryCases, FindTheExpectedColliders) {
  const QueryCase& c = GetParam();
  const std::vector<QueryHit> hits = c.run(world());
  // The names come first and stop the test on a mismatch, so the first hit is read only from the
  // expected list.
  ASSERT_EQ(names(hits), c.expected);
  if (hits.empty()) return;
  EXPECT_NEAR(hits[0].distance, c.distance, 2e-3f);
  if (c.normal) {
    EXPECT_NEAR(hits[0].normal.x, c.normal->x, 2e-3f);
    EXPECT_NEAR(hits[0].normal.y, c.normal->y, 2e-3f);
  }
  if (c.point) {
    EXPECT_NEAR(hits[0].point.x, c.point->x, 2e-3f);
    EXPECT_NEAR(hits[0].point.y, c.point->y, 2e-3f);
  }
  // Equal distances are allowed because tied colliders are ordered by creation.
  for (std::size_t i = 1; i < hits.size(); ++i)
    EXPECT_LE(hits[i - 1].distance, hits[i].distance);
}

INSTANTIATE_TEST_SUITE_P(Table, QueryCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<QueryCase>& info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique, so two rows may not differ in
                           // punctuation alone. The cast is needed because isalnum is undefined
                           // for negative char values.
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(QueryTest, FractionIsDistanceOverTheQueryDistance) {
  // The hit is 4 away in a ray of 8; the cast below travels 3.5 of 7, so both give 0.5.
  const QueryHit hit = world().raycast({0, 0}, {1, 0}, 8);
  EXPECT_NEAR(hit.fraction, 0.5f, 1e-4f);
  const QueryHit cast = world().cast(QueryShape::circle({0, 0}, 0.5f), {1, 0}, 7);
  EXPECT_NEAR(cast.fraction, 0.5f, 1e-3f);
}

TEST_F(QueryTest, TriggersCanBeLeftOutEngineWide) {
  Physics::module(engine).setQueriesHitTriggers(false);
  EXPECT_FALSE(world().raycast({0, 0}, {-1, 0}, 10));
  EXPECT_TRUE(world().overlapAll(QueryShape::box({-5, 0}, {1, 1})).empty());
  EXPECT_EQ(world().colliderAt({-5, 0}), nullptr);
  Physics::module(engine).setQueriesHitTriggers(true);
  // The setting takes effect on the next query, with no step in between.
  EXPECT_EQ(world().colliderAt({-5, 0})->object().name(), "Zone");
}

TEST_F(QueryTest, CollidersCountFromTheirCreationOnDisabledOnesDoNot) {
  SceneObject& late = box("Late", {0, 10}, {1, 1});
  EXPECT_EQ(world().colliderAt({0, 10}), late.getComponent<Collider>());
  late.getComponent<Collider>()->setEnabled(false);
  EXPECT_EQ(world().colliderAt({0, 10}), nullptr);
  // The collider is enabled again first, so the last check depends on the inactive object alone.
  late.getComponent<Collider>()->setEnabled(true);
  late.setActive(false);
  EXPECT_EQ(world().colliderAt({0, 10}), nullptr);
}

TEST_F(QueryTest, ACapsuleCastFromStandingOnGroundHitsAtOnce) {
  // The ground test of a character: a capsule as big as its box, cast 0.2 down.
  SceneObject& player = box("Player", {20, 1}, {1, 2}, kPlayerLayer);
  body(player);
  box("Floor", {20, -0.5f}, {10, 1}, kGroundLayer);
  // The box starts with its bottom at y 0, level with the floor's top, and gets 60 steps to settle
  // into its resting contact.
  steps(60);
  const Bounds b = player.getComponent<BoxCollider>()->bounds();
  // The mask keeps the cast from finding the player's own collider, which fills the same space.
  const auto hit = world().cast(QueryShape::capsule(b.center, b.size), {0, -1}, 0.2f,
                                LayerMask::of(kGroundLayer));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->object().name(), "Floor");
  EXPECT_LT(hit.distance, 0.05f);
  player.transform().setLocalPosition({20, 1.5f, 0});
  world().syncTransforms();
  // Raised to y 1.5, the capsule's bottom is at 0.5 and the cast ends at 0.3, still above the
  // floor.
  EXPECT_FALSE(world().cast(QueryShape::capsule({20, 1.5f}, b.size), {0, -1}, 0.2f,
                            LayerMask::of(kGroundLayer)));
}

} // namespace
} // namespace gf::testing
