/*
 * Fades sprite alphas, with one list of running fades per scene. The static Tween functions find
 * the sprite's scene and pass the call on to its TweenSystem, whose advance moves each fade and
 * drops the finished ones.
 */
#include "engine/render/tween.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/sprite_renderer.hpp"

namespace gf {

float applyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
  case Ease::Linear:
    return t;
  case Ease::InQuad:
    return t * t;
  case Ease::OutQuad:
    return t * (2 - t);
  case Ease::InOutQuad:
    // The halves meet at 0.5: t 0.25 gives 0.125 and t 0.75 gives 0.875.
    return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  case Ease::InOutSine:
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
  }
  return t;
}

void Tween::fadeAlpha(SpriteRenderer& sprite, float to, float duration, Ease ease, bool unscaled) {
  sprite.scene().system<TweenSystem>().fade(sprite, to, duration, ease, unscaled);
}

bool Tween::fading(const SpriteRenderer& sprite) {
  const TweenSystem* s = sprite.scene().findSystem<TweenSystem>();
  return s && s->fading(sprite);
}

void TweenSystem::fade(SpriteRenderer& sprite, float to, float duration, Ease ease, bool unscaled) {
  // Removing the old fade first keeps one per sprite. The new one starts from the alpha reached so
  // far, so there is no jump.
  std::erase_if(m_fades, [&](const Fade& f) { return f.sprite.get() == &sprite; });
  m_fades.push_back({Ref<SpriteRenderer>(sprite), sprite.color.a, to, duration, 0, ease, unscaled});
}

bool TweenSystem::fading(const SpriteRenderer& sprite) const {
  return std::any_of(m_fades.begin(), m_fades.end(),
                     [&](const Fade& f) { return f.sprite.get() == &sprite; });
}

void TweenSystem::advance(float dt, float unscaledDt) {
  // The predicate does the work as well as the test; erase_if calls it once per fade. An
  // overshooting t is clamped in applyEase, so the last step lands on the target.
  std::erase_if(m_fades, [&](Fade& f) {
    SpriteRenderer* sprite = f.sprite.get();
    if (!sprite) return true;
    f.elapsed += f.unscaled ? unscaledDt : dt;
    const float t = f.duration > 0 ? f.elapsed / f.duration : 1.0f;
    sprite->color.a = f.from + (f.to - f.from) * applyEase(f.ease, t);
    return t >= 1;
  });
}

} // namespace gf
