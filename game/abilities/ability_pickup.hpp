#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/template_ref.hpp"
#include "engine/io/template_store.hpp"
#include "game/sound/soundManager.hpp"

/// What the ability pickups share: the contact test and the unlock that removes the pickup.
namespace abilities {

/// Whether the pickup should fire for a contact with `other`: its object bears "Player".
inline bool isPlayer(const gf::SceneObject& other) { return other.compareTag("Player"); }

/// Fires `pickup`: plays the ability sound of the sound holder's instance when `withSound`,
/// spawns `deathEffect` where the pickup is, sets `flag` of `holder` and destroys the pickup's
/// object (at the end of the frame). A missing holder or sound instance stops it where it is
/// needed, as every missing reference does.
template <class Holder>
void unlock(gf::Component& pickup, const gf::TemplateRef& deathEffect,
            const gf::Ref<Holder>& holder, bool Holder::*flag, bool withSound) {
  if (withSound) ::soundManager::instance->PlayAbilitySound();
  gf::instantiate(pickup.scene(), deathEffect, pickup.transform().position(), gf::Quat{});
  (*holder).*flag = true;
  pickup.scene().destroy(pickup.object());
}

} // namespace abilities
