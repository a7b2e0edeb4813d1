/*
 * Reacts to the character's touch by retagging the trigger's parent, which the character's bash
 * search then skips because it accepts only "BashAble".
 */
#include "game/player/bashError.hpp"

#include "engine/physics/collider.hpp"

void bashError::describe(gf::Schema<bashError>&) {}

void bashError::onTriggerBegin(gf::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  const gf::Ref<gf::Transform> parent = transform().parent();
  parent->object().setTag("Untagged");
}

GF_REGISTER_COMPONENT(bashError)
