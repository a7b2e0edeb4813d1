#include "engine/animation/animation_module.hpp"

#include <algorithm>

#include "engine/animation/animation_controller.hpp"
#include "engine/core/load_error.hpp"
#include "engine/render/sprite.hpp"

namespace gf {

AnimationModule& installAnimationModule(Engine& engine) {
  if (auto* m = engine.module<AnimationModule>()) return *m;
  return engine.addModule<AnimationModule>(engine);
}

AnimationModule& AnimationModule::of(Engine& engine) { return installAnimationModule(engine); }

ControllerHandle AnimationModule::controller(const std::string& name) {
  auto it = m_assets.find(name);
  if (it != m_assets.end()) return it->second;
  const std::filesystem::path file =
      m_engine.project().contentDir() / "animation" / (name + ".json");
  ControllerHandle asset = ControllerAsset::load(file, name, &m_engine.project());
  m_assets.emplace(name, asset);
  return asset;
}

void AnimationModule::add(AnimationController& controller) {
  m_controllers.emplace_back(controller);
}

void AnimationModule::remove(AnimationController& controller) {
  for (Ref<AnimationController>& r : m_controllers)
    if (r == &controller) r = nullptr;
}

void AnimationModule::animate(Engine& engine) {
  const float dt = engine.time().deltaTime();
  // Index loop over the controllers enabled before this step: an advance may enable others
  // (they start next frame) or disable some (their slots empty).
  const std::size_t count = m_controllers.size();
  for (std::size_t i = 0; i < count; ++i)
    // A bad asset or a failing sprite change stops that controller's step only.
    if (AnimationController* c = m_controllers[i].get())
      c->scene().guard(*c, [&] { c->advance(dt); });
  std::erase_if(m_controllers, [](const Ref<AnimationController>& r) { return r == nullptr; });
}

void FieldTraits<ControllerHandle>::read(const json& j, ControllerHandle& v, LoadContext& ctx) {
  readNamedAsset(j, v, ctx, "controller asset", [](Engine& e, const std::string& name) {
    ControllerHandle asset = AnimationModule::of(e).controller(name);
    // The sprites its clips name load now, so a bad one refuses the scene rather than failing
    // every frame the clip plays.
    for (const AnimationClip& clip : asset->clips())
      for (const Keyframe<std::string>& key : clip.spriteKeys())
        SpriteLibrary::get(e, key.value);
    return asset;
  });
}

json FieldTraits<ControllerHandle>::write(const ControllerHandle& v, DumpContext&) {
  return v ? json(v->name()) : json(nullptr);
}

} // namespace gf
