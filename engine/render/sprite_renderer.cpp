/*
 * Turns a sprite and its object's transform into quads in world space. drawSize picks the sprite's
 * own size or the size field, the pivot shifts that area around the object's origin, and the world
 * matrix places it. worldPieces cuts the area up and applies the flips, while worldCorners gives
 * the outline without them.
 */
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
  s.field("drawMode", &SpriteRenderer::drawMode);
  s.field("size", &SpriteRenderer::size);
}

void SpriteRenderer::setSpriteFrame(const std::string& frame) {
  if (sprite && sprite->name == frame) return;
  // If the lookup throws, the assignment is not reached and the old sprite stays.
  sprite = SpriteLibrary::get(engine(), frame);
}

Vec2 SpriteRenderer::drawSize() const {
  if (drawMode != DrawMode::Simple) return size;
  return sprite ? sprite->worldSize() : Vec2{};
}

bool SpriteRenderer::worldCorners(Vec2 out[4]) const {
  if (!sprite) return false;
  const Vec2 extent = drawSize();
  // The pivot lands on the local origin: pivot 0.5 and extent 2 give -1 to 1.
  const float x0 = -sprite->pivot.x * extent.x, x1 = x0 + extent.x;
  const float y0 = -sprite->pivot.y * extent.y, y1 = y0 + extent.y;
  const Affine m = transform().worldMatrix();
  const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (int i = 0; i < 4; ++i)
    out[i] = m.apply(Vec3(local[i])).xy();
  return true;
}

std::vector<SpriteRenderer::Piece> SpriteRenderer::worldPieces() const {
  std::vector<Piece> out;
  if (!sprite) return out;
  const Vec2 extent = drawSize();
  const std::vector<SlicePiece> pieces =
      drawMode == DrawMode::Simple
          ? std::vector<SlicePiece>{{{0, 0}, extent, {0, 0}, {1, 1}}}
          : slicePieces(*sprite, drawMode, extent, 1 / sprite->pixelsPerUnit);
  const Vec2 origin{-sprite->pivot.x * extent.x, -sprite->pivot.y * extent.y};
  const Affine m = transform().worldMatrix();
  // A flip mirrors the whole drawing about its centre: each piece moves and shows mirrored.
  auto place = [&](float x, float y) {
    if (flipX) x = extent.x - x;
    if (flipY) y = extent.y - y;
    return m.apply(Vec3(origin + Vec2{x, y})).xy();
  };
  for (const SlicePiece& p : pieces) {
    Piece q;
    // place mirrors the coordinates, so the opposite edge is picked first to keep corner 0 at the
    // bottom left. With extent 4 and a piece from 0 to 1, flipX places x0 = 1 at 3 and x1 = 0 at
    // 4; the swapped u values mirror the picture.
    const float x0 = flipX ? p.max.x : p.min.x, x1 = flipX ? p.min.x : p.max.x;
    const float y0 = flipY ? p.max.y : p.min.y, y1 = flipY ? p.min.y : p.max.y;
    q.corners[0] = place(x0, y0);
    q.corners[1] = place(x1, y0);
    q.corners[2] = place(x1, y1);
    q.corners[3] = place(x0, y1);
    q.uvMin = {flipX ? p.uvMax.x : p.uvMin.x, flipY ? p.uvMax.y : p.uvMin.y};
    q.uvMax = {flipX ? p.uvMin.x : p.uvMax.x, flipY ? p.uvMin.y : p.uvMax.y};
    out.push_back(q);
  }
  return out;
}

GF_REGISTER_COMPONENT(SpriteRenderer)

} // namespace gf
