#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/routine.hpp"

namespace gf {
class AnimationController;
class AudioSource;
} // namespace gf

class GoldScript;
class keyScript;

/// The exit door. Touched by the object named "Player1" while its `keyScript` holds exactly one
/// key, it completes the level once: one star per gold piece of this level (none beyond three),
/// the gold total saved, the unlocked-level mark raised, the finish menu at 0.5 s, the door's
/// "finishLvl" trigger at 0.1 s and the clock held still from 1 s (scaled). Gold and mark are
/// saved at once. `moveToNextLvl` lets the clock go and goes on to the next scene behind the
/// screen transition.
class finishDoor : public gf::Component {
public:
  /// The screen transition's controller, with the triggers "end" (close) and "start".
  gf::Ref<gf::AnimationController> transitionAnim;
  /// The first `keyScript` of the scene, found on the first frame.
  gf::Ref<keyScript> ks;
  gf::Ref<GoldScript> gs;
  /// Hidden until the level is completed.
  gf::Ref<gf::SceneObject> FinishLvlMenu;
  /// Gold gathered in this level, computed at completion.
  int ThisLvlGold = 0;
  gf::Ref<gf::SceneObject> star1;
  gf::Ref<gf::SceneObject> star2;
  gf::Ref<gf::SceneObject> star3;
  /// The door's own controller, fetched on the first frame.
  gf::Ref<gf::AnimationController> anim;
  /// Set by authored data (an event of the finish animation calls `EnableAfterSound`); `after`
  /// then plays once.
  bool canPlaySound = false;
  gf::Ref<gf::AudioSource> after;
  /// 1 once `after` has played.
  int y = 0;
  bool levelCompleted = false;

  static void describe(gf::Schema<finishDoor>& s);

  void onStart() override;
  void onUpdate() override;
  void onTriggerBegin(gf::Collider& other) override;

  /// The next-level button: time runs again (a freeze still pending is dropped), the transition
  /// closes, and after the length of the transition's current state (scaled seconds) the scene
  /// with the next build index loads. After the last scene of the build list it is the scene
  /// "ending" when the list has it, else the start scene.
  void moveToNextLvl();
  /// Sets `canPlaySound`: the hook for the door's finish animation.
  void EnableAfterSound() { canPlaySound = true; }

private:
  int nextSceneIndex() const;
  void completeLevel();
  void showStars();
  gf::Routine showFinishMenu();
  gf::Routine freezeTime();
  gf::Routine playFinishAnimation();
  gf::Routine loadNextLevel();

  gf::RoutineHandle m_freeze;
};
