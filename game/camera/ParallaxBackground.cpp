/*
 * Connects a camera's step reports to the layers below this object. `onStart` subscribes and fills
 * the list, and each report then reaches the layers through `Move`.
 */
#include "game/camera/ParallaxBackground.hpp"

#include <string>

#include "engine/render/camera.hpp"
#include "game/camera/ParallaxCamera.hpp"
#include "game/camera/ParallaxLayer.hpp"

void ParallaxBackground::describe(gf::Schema<ParallaxBackground>& s) {
  s.field("parallaxCamera", &ParallaxBackground::parallaxCamera);
  s.method("Move", &ParallaxBackground::Move);
  s.method("SetLayers", &ParallaxBackground::SetLayers);
}

void ParallaxBackground::onStart() {
  if (!parallaxCamera)
    if (gf::Camera* main = gf::Camera::main(engine()))
      parallaxCamera = main->getComponent<ParallaxCamera>();
  // Passing `*this` as the owner ties the handler to this component's lifetime, so the captured
  // `this` is not used after its destruction.
  if (parallaxCamera)
    parallaxCamera->onCameraTranslate.subscribe(*this, [this](float delta) { Move(delta); });
  SetLayers();
}

void ParallaxBackground::Move(float delta) {
  for (const gf::Ref<ParallaxLayer>& layer : parallaxLayers)
    layer->Move(delta);
}

void ParallaxBackground::SetLayers() {
  // Clearing first lets the method be called again without listing a layer twice.
  parallaxLayers.clear();
  const auto& children = transform().children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    gf::SceneObject& child = children[i]->object();
    auto* layer = child.getComponent<ParallaxLayer>();
    if (!layer) continue;
    // For the children layer, plain, layer the names become "Layer-0" and "Layer-2".
    child.setName("Layer-" + std::to_string(i));
    parallaxLayers.emplace_back(layer);
  }
}

GF_REGISTER_COMPONENT(ParallaxBackground)
