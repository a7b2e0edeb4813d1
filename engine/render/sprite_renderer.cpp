#include "engine/render/sprite_renderer.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"

namespace gf {

void SpriteRenderer::describe(Schema<SpriteRenderer>& s) {
  s.field("sprite", &SpriteRenderer::sprite);
  s.field("color", &SpriteRenderer::color);
  s.field("flipX", &SpriteRenderer::flipX);
  s.field("flipY", &SpriteRenderer::flipY);
  s.field("sortingOrder", &SpriteRenderer::sortingOrder);
}

void SpriteRenderer::setSpriteFrame(const std::string& frame) {
  if (sprite && sprite->name == frame) return;
  sprite = SpriteLibrary::get(engine(), frame);
}

bool SpriteRenderer::worldCorners(Vec2 out[4]) const {
  if (!sprite) return false;
  const Vec2 size = sprite->worldSize();
  const float x0 = -sprite->pivot.x * size.x, x1 = x0 + size.x;
  const float y0 = -sprite->pivot.y * size.y, y1 = y0 + size.y;
  const Affine m = transform().worldMatrix();
  const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (int i = 0; i < 4; ++i)
    out[i] = m.apply(Vec3(local[i])).xy();
  return true;
}

GF_REGISTER_COMPONENT(SpriteRenderer)

} // namespace gf
