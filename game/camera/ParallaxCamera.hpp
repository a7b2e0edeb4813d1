#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

/// On the main camera: tells its subscribers of each horizontal step the camera makes.
class ParallaxCamera : public gf::Component {
public:
  /// A handler of one step; `delta` is the old x minus the new x in world units (negative
  /// when the camera moved right).
  using ParallaxCameraDelegate = std::function<void(float delta)>;

  /// Handlers in subscription order. Each belongs to a component and is skipped once that
  /// component is destroyed, so a handler never reaches a dead object.
  class Subscribers {
  public:
    void subscribe(const gf::Component& owner, ParallaxCameraDelegate handler);
    bool empty() const { return m_handlers.empty(); }
    /// Calls every handler whose owner is alive with `delta`, in subscription order.
    void invoke(float delta) const;

  private:
    struct Entry {
      gf::LifetimeToken owner;
      ParallaxCameraDelegate handler;
    };
    std::vector<Entry> m_handlers;
  };

  Subscribers onCameraTranslate;

  static void describe(gf::Schema<ParallaxCamera>& s);

  void onStart() override;
  /// Reports a change of the camera's world x (exact comparison); vertical moves are not told.
  void onUpdate() override;

private:
  float oldPosition = 0;
};
