/*
 * Checks that a zone sets the chase flag of the birds on its list when the player enters, clears
 * it when the player leaves, and otherwise lets it be. The fixture moves the character in or out
 * and runs two frames, after which the tests read the flags.
 */
#include "engine/physics/box_collider.hpp"
#include "game/camera/chaseControl.hpp"
#include "game/enemies/flyingEnemy.hpp"
#include "tests/flying/sky_fixture.hpp"

namespace flyingtest {
namespace {

class ChaseZone : public Sky {
public:
  bool chasing(const std::string& name) { return object(name).getComponent<flyingEnemy>()->chase; }
  void enterZone() {
    place({11, 0.5f});
    frames(2);
  }
  void leaveZone() {
    place({20, 0.5f});
    frames(2);
  }
};

TEST_F(ChaseZone, ThePlayerEnteringSendsEveryListedBirdLeavingSendsThemAllHome) {
  enterZone();
  EXPECT_TRUE(chasing("Bird"));
  EXPECT_TRUE(chasing("Bird2"));

  // Opposite flags expose either mistake: a second entry would set Bird2, a false exit would clear
  // Bird.
  object("Bird2").getComponent<flyingEnemy>()->chase = false;
  object("Bird").getComponent<flyingEnemy>()->chase = true;
  place({11.5f, 0.5f}); // moving inside the zone changes nothing
  frames(2);
  EXPECT_TRUE(chasing("Bird"));
  EXPECT_FALSE(chasing("Bird2"));

  leaveZone();
  EXPECT_FALSE(chasing("Bird"));
  EXPECT_FALSE(chasing("Bird2"));
}

TEST_F(ChaseZone, OtherObjectsPassThroughWithoutEffect) {
  gf::SceneObject& crate = engine.activeScene().createObject("Crate");
  crate.transform().setPosition({11, 2, 0});
  crate.addComponent<gf::RigidBody>().setGravityScale(0);
  crate.addComponent<gf::BoxCollider>();
  frames(2);
  crate.transform().setPosition({30, 2, 0});
  // Raised by hand, because a crate's exit taken for the player's would show only on a flag that
  // is set.
  object("Bird").getComponent<flyingEnemy>()->chase = true;
  frames(2);
  EXPECT_TRUE(chasing("Bird")) << "an untagged object leaving does not send birds home";
  EXPECT_FALSE(chasing("Bird2")) << "nor did its entry send them out";
}

TEST_F(ChaseZone, AGoneBirdInTheListDoesNotKeepTheOthersFromBeingSteered) {
  engine.activeScene().destroy(object("Bird"));
  // Lets the destruction finish, so the zone meets a list entry whose bird is already gone.
  frames(1);
  enterZone();
  EXPECT_TRUE(chasing("Bird2"));
  leaveZone();
  EXPECT_FALSE(chasing("Bird2"));
}

} // namespace
} // namespace flyingtest
