#pragma once

#include <functional>
#include <map>

#include "engine/core/engine.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/pointer_event.hpp"

namespace gf {

struct UiElement;

/// Finds the scene object whose collider is under a world point (x, y), or nullptr.
using WorldPicker = std::function<SceneObject*(Engine&, Vec2 world)>;

/// Step 2 of the frame: pointer events for every pointer at once (the mouse, each finger).
///
/// Each pointer is over the topmost element that catches pointers (see `UiElement`), or, when no
/// element is under it, over the scene object whose collider is under it. Events go to the
/// nearest object, from there up through its parents, that has components wanting pointer
/// events, and to every such component on it:
/// - enter and leave as the object under the pointer changes (a finger is over things only
///   while it touches);
/// - down on a press, to the object under the pointer, which then holds the pointer: it gets
///   drag (every frame the pointer moves while held) and up (on release, wherever the pointer
///   is);
/// - click after up, when the release is over the object that got the down.
/// Pointer events run whatever the time scale.
class UiModule : public EngineModule {
public:
  void deliverEvents(Engine& engine) override;

  /// Sets how objects under a pointer are found in the world (the physics layer provides it).
  void setWorldPicker(WorldPicker picker) { m_worldPicker = std::move(picker); }
  /// The object holding pointer `id` (the one that got its down), or nullptr.
  SceneObject* pressedObject(int id) const;
  /// The object pointer `id` is over, or nullptr.
  SceneObject* hoveredObject(int id) const;

private:
  struct Pointer {
    Vec2 position;
    Vec2 pressPosition;
    bool down = false;
    Ref<SceneObject> hovered;
    Ref<SceneObject> pressed;
  };
  struct Sample {
    int id;
    Vec2 position;
    bool pressedNow;
    bool releasedNow;
    bool leaves; // a finger that lifted: it stops being over anything
  };

  void update(Engine& engine, const std::vector<UiElement>& elements, const Sample& s);
  SceneObject* pick(Engine& engine, const std::vector<UiElement>& elements, Vec2 screen) const;

  std::map<int, Pointer> m_pointers;
  WorldPicker m_worldPicker;
};

} // namespace gf
