/*
 * Steps the object toward the current marker each frame, advancing the index first when the marker
 * is close enough.
 */
#include "game/platforms/waypoints.hpp"

#include <string>

#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/time.hpp"
#include "game/motion/step_toward.hpp"

void waypoints::describe(gf::Schema<waypoints>& s) {
  s.field("waypoint", &waypoints::waypoint)
      .field("currentWaypointIndex", &waypoints::currentWaypointIndex)
      .field("speed", &waypoints::speed);
}

gf::SceneObject& waypoints::current() const {
  // An empty loop or a bad index stops the frame's step, as a missing marker does.
  const auto index = static_cast<std::size_t>(currentWaypointIndex);
  // The cast turns a negative index into a huge one, so this single test catches both ends.
  if (index >= waypoint.size())
    throw gf::MissingReference("no marker at index " + std::to_string(currentWaypointIndex) +
                               " of " + std::to_string(waypoint.size()));
  return *waypoint[index];
}

void waypoints::onUpdate() {
  const gf::Vec2 here = transform().position().xy();
  if (gf::Vec2::distance(current().transform().position().xy(), here) < kArrivalDistance) {
    currentWaypointIndex += 1;
    // Wraps to the first marker: with 3 markers, index 2 becomes 3 and then 0.
    if (currentWaypointIndex >= static_cast<int>(waypoint.size())) currentWaypointIndex = 0;
  }
  // Read again because the index may just have moved on.
  const gf::Vec2 target = current().transform().position().xy();
  motion::stepToward(transform(), target, speed * time().deltaTime());
}

GF_REGISTER_COMPONENT(waypoints)
