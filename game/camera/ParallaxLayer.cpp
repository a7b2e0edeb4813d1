/*
 * Applies each camera step to the layer's local x: with a factor of 0.5, a reported -2 moves the
 * layer by +1.
 */
#include "game/camera/ParallaxLayer.hpp"

#include "engine/core/transform.hpp"

void ParallaxLayer::describe(gf::Schema<ParallaxLayer>& s) {
  s.field("parallaxFactor", &ParallaxLayer::parallaxFactor);
  s.method("Move", &ParallaxLayer::Move);
}

void ParallaxLayer::Move(float delta) {
  gf::Vec3 p = transform().localPosition();
  p.x -= parallaxFactor * delta;
  transform().setLocalPosition(p);
}

GF_REGISTER_COMPONENT(ParallaxLayer)
