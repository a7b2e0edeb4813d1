#pragma once

#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/template_ref.hpp"
#include "engine/physics/query.hpp"

namespace gf {
class Collider;
class Component;
class Scene;
} // namespace gf
class player;

/// What the enemy shots and the player's shot share: the hit ray, the aim and the end.
namespace shots {

/// The first collider on `mask` along the ray from the shot's (x, y) toward world +x, `distance`
/// long, whichever way the shot flies.
gf::QueryHit castRight(const gf::Component& shot, float distance, gf::LayerMask mask);

/// The turn about z, in degrees, that points an object's x axis along `d`:
/// atan2(-d.y, -d.x) + 180.
float facingDegrees(gf::Vec2 d);

/// When `hit` bears the tag "Player": logs "Hit" and passes `damage` to the character on
/// "Player1". Returns whether it was the character.
bool hurtCharacter(gf::Scene& scene, const gf::Collider& hit, int damage);

/// Spawns `effect` at the shot's position with no rotation, then destroys the shot's object at
/// the end of the frame. An unset effect stops it before the destruction (a missing reference). A
/// shot already ending is left alone, so it leaves one effect.
void end(gf::Component& shot, const gf::TemplateRef& effect);

} // namespace shots
