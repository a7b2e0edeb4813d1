/*
 * `schedule` builds and places a carrier object, then starts a routine on it that waits and spawns
 * the replacement from the carrier's own transform.
 */
#include "game/hazards/PlatformRespawn.hpp"

#include "engine/core/scene.hpp"
#include "engine/io/template_store.hpp"

void PlatformRespawn::describe(gf::Schema<PlatformRespawn>& s) {
  s.field("platformPrefab", &PlatformRespawn::platformPrefab);
}

void PlatformRespawn::schedule(gf::Scene& scene, const gf::TemplateRef& platformPrefab,
                               gf::Vec3 position, gf::Quat rotation, float seconds) {
  gf::SceneObject& keeper = scene.createObject("PlatformRespawn");
  keeper.transform().setPosition(position);
  keeper.transform().setRotation(rotation);
  PlatformRespawn& respawn = keeper.addComponent<PlatformRespawn>();
  respawn.platformPrefab = platformPrefab;
  // Started on the new component, not on the caller, so the wait belongs to the carrier object.
  respawn.startRoutine(respawn.Respawn(seconds));
}

gf::Routine PlatformRespawn::Respawn(float seconds) {
  co_await gf::waitSeconds(seconds);
  // Removal happens at the end of the frame, so the template and transform can still be read
  // below; an empty template still removes the carrier.
  scene().destroy(object());
  if (platformPrefab)
    gf::instantiate(scene(), platformPrefab, transform().position(), transform().rotation());
}

GF_REGISTER_COMPONENT(PlatformRespawn)
