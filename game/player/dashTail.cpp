/*
 * Fetches the animation controller once at the start, then sets its trigger on each update without
 * any condition.
 */
#include "game/player/dashTail.hpp"

#include "engine/animation/animation_controller.hpp"

void dashTail::describe(gf::Schema<dashTail>& s) { s.field("anim", &dashTail::anim); }

void dashTail::onStart() { anim = getComponent<gf::AnimationController>(); }

void dashTail::onUpdate() { anim->setTrigger("dashTail"); }

GF_REGISTER_COMPONENT(dashTail)
