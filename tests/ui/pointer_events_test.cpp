/*
 * Pushes mouse and touch input into a running engine and checks which component gets which pointer
 * event, and in what order. Input waits in a queue until frame() runs the engine, so a test
 * pushes, runs a frame, then reads the result. PointerLog notes events with their pointer id, -1
 * for the mouse and the finger number for a touch, and take() empties the notes, so a check sees
 * just what came since the last one. Bound calls are followed through the counters of a small
 * component.
 */
#include "tests/ui/ui_fixture.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_module.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/pointer_trigger.hpp"
#include "engine/ui/text.hpp"

namespace gf {

/// A component with methods for bound calls.
class UiCallTarget : public Component {
public:
  int clicks = 0;
  int last = 0;
  static void describe(Schema<UiCallTarget>& s) {
    s.field("clicks", &UiCallTarget::clicks);
    // Bound calls find methods by these strings, so a name changed here must change in the tests'
    // calls too.
    s.method("Click", &UiCallTarget::Click);
    s.method("Take", &UiCallTarget::Take);
  }
  void Click() { ++clicks; }
  void Take(int n) { last = n; }
};
GF_REGISTER_COMPONENT(UiCallTarget)

namespace {

using Events = std::vector<std::string>;
using test::PointerLog;

struct Pointers : test::UiScene {};

TEST_F(Pointers, GoToTheTopmostElementThatTakesThem) {
  SceneObject& back = element("Back", {100, 100}, {200, 200});
  SceneObject& front = element("Front", {150, 150}, {100, 100});
  auto& backLog = back.addComponent<PointerLog>();
  auto& frontLog = front.addComponent<PointerLog>();
  // Back spans 100 to 300 and Front 150 to 250 on both axes, so (200, 200) lies in both and (120,
  // 120) in Back alone.
  mouseMove({200, 200});
  frame();
  EXPECT_EQ(frontLog.take(), (Events{"enter -1"}));
  EXPECT_TRUE(backLog.take().empty());
  // Off the front one, still over the back one.
  mouseMove({120, 120});
  frame();
  EXPECT_EQ(frontLog.take(), (Events{"leave -1"}));
  EXPECT_EQ(backLog.take(), (Events{"enter -1"}));
  // A plain image on top stops the pointer; one that is no raycast target lets it through.
  SceneObject& cover = element("Cover", {100, 100}, {50, 50});
  // The mouse has not moved: hover is worked out anew each frame, so a change in the scene alone
  // makes Back lose the pointer here and regain it below.
  frame();
  EXPECT_EQ(backLog.take(), (Events{"leave -1"}));
  cover.getComponent<Image>()->raycastTarget = false;
  frame();
  EXPECT_EQ(backLog.take(), (Events{"enter -1"}));
  // A canvas with a higher sorting order is on top of one below it.
  SceneObject& overlay = engine.activeScene().createObject("Overlay");
  overlay.addComponent<Canvas>().sortingOrder = -1;
  auto& under = element("Under", {0, 0}, {400, 400}, &overlay).addComponent<PointerLog>();
  frame();
  EXPECT_TRUE(under.take().empty());
}

TEST_F(Pointers, GoUpToTheNearestParentThatTakesThem) {
  SceneObject& button = element("Button", {0, 0}, {300, 100});
  auto& log = button.addComponent<PointerLog>();
  // The label covers (50, 50) but has no component that wants pointer events, so they go to its
  // parent.
  SceneObject& label = element("Label", {10, 10}, {100, 50}, &button);
  label.addComponent<Text>().raycastTarget = true;
  mouseMove({50, 50});
  mouseButton(true);
  frame();
  mouseButton(false);
  frame();
  EXPECT_EQ(log.take(), (Events{"enter -1", "down -1", "up -1", "click -1"}));
}

TEST_F(Pointers, TwoFingersOnTwoElementsAtOnce) {
  auto& stick = element("Stick", {0, 0}, {300, 300}).addComponent<PointerLog>();
  auto& jump = element("Jump", {900, 0}, {300, 300}).addComponent<PointerLog>();
  touch(0, "down", {100, 100});
  frame();
  touch(1, "down", {1000, 100});
  touch(0, "move", {140, 100});
  frame();
  // This event carries the default position (0, 0), which lies in Stick. Jump still gets the
  // click, so a release counts at the finger's last known place.
  touch(1, "up");
  touch(0, "move", {180, 120});
  frame();
  touch(0, "up");
  frame();
  EXPECT_EQ(stick.take(),
            (Events{"enter 0", "down 0", "drag 0", "drag 0", "up 0", "click 0", "leave 0"}));
  EXPECT_EQ(jump.take(), (Events{"enter 1", "down 1", "up 1", "click 1", "leave 1"}));
  // take() empties the event names but not drags, so both moves are still here. A delta runs from
  // the finger's previous position: 140 - 100 = 40 for the first.
  ASSERT_EQ(stick.drags.size(), 2u);
  EXPECT_EQ(stick.drags[0].delta, (Vec2{40, 0}));
  EXPECT_EQ(stick.drags[1].position, (Vec2{180, 120}));
  EXPECT_EQ(stick.drags[1].pressPosition, (Vec2{100, 100}));
  EXPECT_TRUE(stick.drags[1].pressed);
}

TEST_F(Pointers, DragStaysWithTheElementPressedAndClickNeedsTheSameElement) {
  auto& a = element("A", {0, 0}, {100, 100}).addComponent<PointerLog>();
  auto& b = element("B", {200, 0}, {100, 100}).addComponent<PointerLog>();
  mouseMove({50, 50});
  mouseButton(true);
  frame();
  mouseMove({250, 50}); // dragged off A onto B
  frame();
  mouseButton(false);
  frame();
  // Hover and press are tracked apart: A loses the hover, yet as the pressed element it still gets
  // the drag and the up.
  EXPECT_EQ(a.take(), (Events{"enter -1", "down -1", "leave -1", "drag -1", "up -1"}));
  EXPECT_EQ(b.take(), (Events{"enter -1"})); // no down, no up, no click on B
  // A press that starts and ends within one frame still clicks.
  mouseButton(true);
  mouseButton(false);
  // Both events arrive in one frame, so they must be handled one by one; the button's state at the
  // end of the frame would hide the press. No enter comes, as the mouse was already over B.
  frame();
  EXPECT_EQ(b.take(), (Events{"down -1", "up -1", "click -1"}));
}

TEST_F(Pointers, WorkWhileTimeIsStoppedAndReachOnlyActiveEnabledComponents) {
  SceneObject& e = element("E", {0, 0}, {100, 100});
  auto& log = e.addComponent<PointerLog>();
  engine.time().setTimeScale(0);
  touch(3, "down", {10, 10});
  frame();
  EXPECT_EQ(log.take(), (Events{"enter 3", "down 3"}));
  log.setEnabled(false);
  touch(3, "up");
  frame();
  EXPECT_TRUE(log.take().empty());
}

TEST_F(Pointers, ButtonsClickTheirBoundCallsOnlyWhileInteractable) {
  SceneObject& target = engine.activeScene().createObject("Target");
  auto& calls = target.addComponent<UiCallTarget>();
  SceneObject& b = element("Button", {0, 0}, {100, 100});
  auto& button = b.addComponent<Button>();
  button.onClick = {{Ref<SceneObject>(target), "UiCallTarget", "Click", {}},
                    {Ref<SceneObject>(target), "UiCallTarget", "Take", 7}};
  auto click = [&] {
    mouseMove({50, 50});
    mouseButton(true);
    frame();
    mouseButton(false);
    frame();
  };
  click();
  EXPECT_EQ(calls.clicks, 1);
  EXPECT_EQ(calls.last, 7);
  EXPECT_EQ(b.getComponent<Image>()->tint(), button.highlightedColor); // still hovered
  button.interactable = false;
  click();
  EXPECT_EQ(calls.clicks, 1);
  // The mouse is still over the button, so the disabled tint wins over the highlighted one.
  EXPECT_EQ(b.getComponent<Image>()->tint(), button.disabledColor);
  // Held down: the pressed tint.
  button.interactable = true;
  mouseButton(true);
  frame();
  EXPECT_EQ(b.getComponent<Image>()->tint(), button.pressedColor);
}

TEST_F(Pointers, AButtonShowsItsDisabledObjectExactlyWhileItIsNotInteractable) {
  SceneObject& b = element("Button", {0, 0}, {100, 100});
  SceneObject& lock = element("Lock", {30, 30}, {40, 40}, &b);
  auto& button = b.addComponent<Button>();
  button.disabledObject = Ref<SceneObject>(lock);
  // The button applies its state during a frame, so a change of interactable needs one before the
  // lock is checked.
  frame();
  EXPECT_FALSE(lock.activeSelf()) << "an interactable button hides it, though it starts shown";
  button.interactable = false;
  frame();
  EXPECT_TRUE(lock.activeSelf());
  EXPECT_EQ(b.getComponent<Image>()->tint(), button.disabledColor);
  button.interactable = true;
  frame();
  EXPECT_FALSE(lock.activeSelf());
}

TEST_F(Pointers, BrokenBoundCallsAreLoggedAndTheRestStillRun) {
  SceneObject& target = engine.activeScene().createObject("Target");
  auto& calls = target.addComponent<UiCallTarget>();
  LogCapture log;
  // Three faulty calls precede the good one: a component the target lacks, a string for an int
  // parameter and no object at all. clicks reaches 1 only if none of them stops the list.
  invokeAll({{Ref<SceneObject>(target), "Button", "Press", {}},
             {Ref<SceneObject>(target), "UiCallTarget", "Take", std::string("x")},
             {nullptr, "UiCallTarget", "Click", {}},
             {Ref<SceneObject>(target), "UiCallTarget", "Click", {}}});
  EXPECT_EQ(calls.clicks, 1);
  EXPECT_TRUE(log.contains("Target/Button.Press: the object has no Button"));
  EXPECT_TRUE(log.contains("Target/UiCallTarget.Take failed"));
  EXPECT_TRUE(log.contains("the object is gone"));
}

TEST_F(Pointers, ACallToAnObjectDestroyedInPlayDoesNothingAndLogsNoError) {
  SceneObject& target = engine.activeScene().createObject("Target");
  target.addComponent<UiCallTarget>();
  // Bound while the target is alive. A null reference is logged, as the test above shows, but one
  // whose object was destroyed later stays silent.
  const BoundCall call{Ref<SceneObject>(target), "UiCallTarget", "Click", {}};
  engine.activeScene().destroy(target);
  frame();
  LogCapture log;
  call.invoke();
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Pointers, TriggerBindsDownAndUpOfItsElement) {
  SceneObject& target = engine.activeScene().createObject("Target");
  auto& calls = target.addComponent<UiCallTarget>();
  auto& trigger = element("Wing", {0, 0}, {100, 100}).addComponent<PointerTrigger>();
  // Different arguments tell the calls apart: last is 1 after the press and 2 after the release.
  trigger.pointerDown = {{Ref<SceneObject>(target), "UiCallTarget", "Take", 1}};
  trigger.pointerUp = {{Ref<SceneObject>(target), "UiCallTarget", "Take", 2}};
  touch(0, "down", {50, 50});
  frame();
  EXPECT_EQ(calls.last, 1);
  touch(0, "move", {500, 500}); // released off the element: still its up
  frame();
  touch(0, "up");
  frame();
  EXPECT_EQ(calls.last, 2);
}

TEST_F(Pointers, SceneObjectsUnderThePointerGetEventsThroughTheWorldPicker) {
  SceneObject& thing = engine.activeScene().createObject("Thing");
  auto& log = thing.addComponent<PointerLog>();
  SceneObject& cam = engine.activeScene().createObject("Camera");
  cam.addComponent<Camera>();
  Vec2 asked;
  // The lambda holds asked and thing by reference, so both must outlive the frames that call it.
  engine.module<UiModule>()->setWorldPicker([&](Engine&, Vec2 world) -> SceneObject* {
    asked = world;
    return world.x > 0 ? &thing : nullptr;
  });
  // The screen centre (640, 360) is the world's origin and 72 pixels make one unit, so this is
  // world x = 1, where the picker returns thing.
  touch(0, "down", {640 + 72, 360});
  frame();
  EXPECT_NEAR(asked.x, 1, 1e-4);
  EXPECT_EQ(log.take(), (Events{"enter 0", "down 0"}));
  touch(0, "up");
  frame();
  EXPECT_EQ(log.take(), (Events{"up 0", "click 0", "leave 0"}));
  // UI on top of the world keeps it from the object.
  element("Panel", {600, 300}, {200, 200});
  touch(1, "down", {640 + 72, 360});
  frame();
  EXPECT_TRUE(log.take().empty());
}

TEST_F(Pointers, ColliderUnderThePointerMakesItsObjectTheTarget) {
  installPhysicsModule(engine);
  SceneObject& cam = engine.activeScene().createObject("Camera");
  cam.addComponent<Camera>();
  SceneObject& player = engine.activeScene().createObject("Player1");
  player.transform().setPosition({2, 0, 0});
  // One wide and two high around (2, 0): x from 1.5 to 2.5, y from -1 to 1. Finger 0 lands at
  // about (2, 0.69), finger 1 at (0, 0), so only id 0 may show up in the log.
  player.addComponent<BoxCollider>().setSize({1, 2});
  auto& log = player.addComponent<PointerLog>();
  frame();
  touch(0, "down", {640 + 2 * 72, 360 + 50}); // inside the box, 0.7 units up
  touch(1, "down", {640, 360});               // beside it
  frame();
  touch(0, "up");
  frame();
  EXPECT_EQ(log.take(), (Events{"enter 0", "down 0", "up 0", "click 0", "leave 0"}));
}

} // namespace
} // namespace gf
