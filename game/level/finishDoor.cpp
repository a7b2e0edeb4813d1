#include "game/level/finishDoor.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/collider.hpp"
#include "game/level/GoldScript.hpp"
#include "game/level/keyScript.hpp"
#include "game/progress/saved_progress.hpp"

namespace {

constexpr const char* kPlayerName = "Player1";
/// What "Next level" leads to after the last level of the build list.
constexpr const char* kEndingScene = "ending";
constexpr double kMenuDelay = 0.5;
constexpr double kFreezeDelay = 1.0;
constexpr double kDoorAnimationDelay = 0.1;

} // namespace

void finishDoor::describe(gf::Schema<finishDoor>& s) {
  s.field("transitionAnim", &finishDoor::transitionAnim)
      .field("ks", &finishDoor::ks)
      .field("gs", &finishDoor::gs)
      .field("FinishLvlMenu", &finishDoor::FinishLvlMenu)
      .field("ThisLvlGold", &finishDoor::ThisLvlGold)
      .field("star1", &finishDoor::star1)
      .field("star2", &finishDoor::star2)
      .field("star3", &finishDoor::star3)
      .field("anim", &finishDoor::anim)
      .field("canPlaySound", &finishDoor::canPlaySound)
      .field("after", &finishDoor::after)
      .field("y", &finishDoor::y)
      .field("levelCompleted", &finishDoor::levelCompleted);
  s.method("moveToNextLvl", &finishDoor::moveToNextLvl)
      .method("EnableAfterSound", &finishDoor::EnableAfterSound);
}

void finishDoor::onStart() {
  ks = scene().findObjectOfType<keyScript>();
  levelCompleted = false;
  anim = getComponent<gf::AnimationController>();
}

void finishDoor::onUpdate() {
  if (!canPlaySound || y != 0) return;
  after->play();
  y = 1;
}

void finishDoor::onTriggerBegin(gf::Collider& other) {
  // Two keys do not open it: the count must be exactly one.
  if (other.object().name() != kPlayerName || ks->keys != 1 || levelCompleted) return;
  completeLevel();
}

void finishDoor::completeLevel() {
  startRoutine(showFinishMenu());
  m_freeze = startRoutine(freezeTime());
  startRoutine(playFinishAnimation());

  ThisLvlGold = gs->GoldCount - gs->GoldSoFar;
  showStars();
  gs->SaveGoldCount();
  levelCompleted = true;
  progress::recordLevelCompleted(prefs(), scenes().activeSceneBuildIndex());
  // Saved at once, so a crash right after the finish keeps the unlock as well as the gold.
  prefs().save();
}

void finishDoor::showStars() {
  // More than three pieces is no star at all; stars are never hidden again.
  if (ThisLvlGold < 1 || ThisLvlGold > 3) return;
  star1->setActive(true);
  if (ThisLvlGold >= 2) star2->setActive(true);
  if (ThisLvlGold == 3) star3->setActive(true);
}

void finishDoor::moveToNextLvl() {
  time().release(*this);
  time().setTimeScale(1);
  // Pressed within the first second, the pending freeze would stop the transition's wait.
  stopRoutine(m_freeze);
  startRoutine(loadNextLevel());
}

gf::Routine finishDoor::showFinishMenu() {
  co_await gf::waitSeconds(kMenuDelay);
  FinishLvlMenu->setActive(true);
}

gf::Routine finishDoor::freezeTime() {
  co_await gf::waitSeconds(kFreezeDelay);
  // A hold, as the pause's: a bash released behind the menu cannot set time running.
  time().hold(*this);
}

gf::Routine finishDoor::playFinishAnimation() {
  co_await gf::waitSeconds(kDoorAnimationDelay);
  anim->setTrigger("finishLvl");
}

gf::Routine finishDoor::loadNextLevel() {
  transitionAnim->setTrigger("end");
  // The state the transition is in right after the trigger: it moves on only at the next advance.
  co_await gf::waitSeconds(transitionAnim->currentStateLength());
  scenes().loadScene(nextSceneIndex());
  ks->keys = 0;
  transitionAnim->setTrigger("start");
}

int finishDoor::nextSceneIndex() const {
  const int next = scenes().activeSceneBuildIndex() + 1;
  if (next < scenes().sceneCount()) return next;
  // After the last level: the ending when the build has one, else the start scene.
  const int ending = scenes().buildIndexOf(kEndingScene);
  return ending >= 0 ? ending : 0;
}

GF_REGISTER_COMPONENT(finishDoor)
