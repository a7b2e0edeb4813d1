#pragma once

#include "engine/core/ref.hpp"
#include "engine/core/template_ref.hpp"

namespace gf {
class Component;
class SceneObject;
} // namespace gf

/// One frame of a sky spawner (`randomObjfromSky`, `bashableSpikes`): once the scaled game clock
/// has passed `nextSpawnTime`, spawns `fallingObject` unrotated at a random x between the two
/// markers (both ends included, either order), `dropHeight` above the spawner, and schedules the
/// next drop `spawnRate` seconds later. At most one drop per frame.
void dropFromSky(gf::Component& spawner, const gf::TemplateRef& fallingObject,
                 const gf::Ref<gf::SceneObject>& minXObject,
                 const gf::Ref<gf::SceneObject>& maxXObject, float spawnRate, float& nextSpawnTime,
                 float dropHeight);
