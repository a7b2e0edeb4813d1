/*
 * Checks that a draw list which holds pieces back leaves the same pixels as drawing them in order
 * at once. Random frames go through two lists that differ only in their constructor flag, each on
 * its own software target, and the bytes are compared after a flush. The other tests aim at single
 * cases: a partly covered clear, a held fill, a tint that must not spread, and see-through rows.
 * Those going through the painter read the result with picture(), and their y runs upwards, while
 * rectangles given to the list or to SDL count y from the top.
 */
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/draw_list.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/render/painter.hpp"

namespace gf {
namespace {

constexpr int kWidth = 64, kHeight = 48, kTexture = 16;

/// A software renderer on its own RGBA surface, with textures made from the same pixels.
struct Target {
  // Must stay declared before the renderer, whose initializer reads it: members are initialized in
  // order of declaration.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::vector<SDL_Texture*> textures;

  explicit Target(const std::vector<std::vector<std::uint8_t>>& pixels) {
    for (const std::vector<std::uint8_t>& p : pixels) {
      SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         kTexture, kTexture);
      SDL_UpdateTexture(t, nullptr, p.data(), kTexture * 4);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
      textures.push_back(t);
    }
  }
  // Releases in reverse order of creation: the textures belong to the renderer, and the renderer
  // draws into the surface.
  ~Target() {
    for (SDL_Texture* t : textures)
      SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // Copies whole rows by the pitch, which counts bytes: 64 pixels of 4 bytes make 256 a row.
  // Pieces still held back in a list are absent until it is flushed.
  std::vector<std::uint8_t> pixels() const {
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels);
    return {p, p + static_cast<std::size_t>(surface->pitch) * kHeight};
  }
};

/// One thing drawn: a clear, a fill, a copy or a change of the clip.
struct Step {
  // The kind decides which fields count: a clear reads color, a fill dst and color, a clip dst
  // alone, an unclip none, and a copy all of them.
  enum class Kind { Clear, Fill, Copy, Clip, Unclip } kind;
  SDL_Rect src, dst;
  SDL_Color color;
  int texture;
  SDL_BlendMode blend;
};

// Starts with an opaque clear so that nothing of the frame before shows through, then adds 1 to 40
// random steps. All choices come from the caller's generator, so a frame depends on those made
// before it.
std::vector<Step> randomFrame(std::mt19937& rng) {
  auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
  auto colour = [&](bool opaque) {
    // Alpha is 255 if asked for and otherwise in about a third of the cases; the rest spread over
    // 0 to 254, fully transparent included.
    const int a = opaque || pick(0, 2) == 0 ? 255 : pick(0, 254);
    return SDL_Color{static_cast<Uint8>(pick(0, 255)), static_cast<Uint8>(pick(0, 255)),
                     static_cast<Uint8>(pick(0, 255)), static_cast<Uint8>(a)};
  };
  std::vector<Step> steps{{Step::Kind::Clear, {}, {}, colour(true), 0, SDL_BLENDMODE_NONE}};
  const int count = pick(1, 40);
  for (int i = 0; i < count; ++i) {
    const int roll = pick(0, 99);
    Step s{Step::Kind::Fill, {}, {}, colour(false), pick(0, 2), SDL_BLENDMODE_NONE};
    // Often wide rows and bands, as skies and layers are, else anywhere, partly outside.
    s.dst = roll % 3 == 0
                ? SDL_Rect{pick(-4, 4), pick(-8, kHeight), kWidth + pick(-8, 8), pick(1, 20)}
                : SDL_Rect{pick(-10, kWidth), pick(-10, kHeight), pick(1, 40), pick(1, 40)};
    // Out of 100 rolls, 4 clear, 6 set a clip, 4 remove it and 41 copy; 55 and above leave the
    // step the fill it began as.
    if (roll < 4) {
      s.kind = Step::Kind::Clear;
    } else if (roll < 10) {
      s.kind = Step::Kind::Clip;
    } else if (roll < 14) {
      s.kind = Step::Kind::Unclip;
    } else if (roll < 55) {
      s.kind = Step::Kind::Copy;
      s.src = {pick(0, kTexture - 1), pick(0, kTexture - 1), 0, 0};
      // The size is limited by what remains beyond the corner, so the source stays inside the
      // texture: from x = 15 only a width of 1 is possible.
      s.src.w = pick(1, kTexture - s.src.x);
      s.src.h = pick(1, kTexture - s.src.y);
      if (pick(0, 1) == 0) { // unscaled
        s.dst.w = s.src.w;
        s.dst.h = s.src.h;
      }
      if (pick(0, 1) == 0) s.color = {255, 255, 255, 255};
      s.blend = pick(0, 1) == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    }
    steps.push_back(s);
  }
  return steps;
}

void draw(const std::vector<Step>& steps, Target& target, DrawList& list) {
  for (const Step& s : steps) {
    switch (s.kind) {
    case Step::Kind::Clear:
      list.clear(s.color);
      break;
    case Step::Kind::Fill:
      list.fill(s.dst, s.color);
      break;
    case Step::Kind::Copy:
      list.copy(target.textures[static_cast<std::size_t>(s.texture)], s.src, s.dst, s.color,
                s.blend);
      break;
    case Step::Kind::Clip:
      list.clip(&s.dst);
      break;
    case Step::Kind::Unclip:
      list.clip(nullptr);
      break;
    }
  }
  // Without this the deferred list could still hold pieces when the caller reads the pixels.
  list.flush();
}

TEST(DrawList, HeldBackPiecesDrawExactlyWhatDrawingEachAtOnceDraws) {
  std::mt19937 rng(12);
  std::vector<std::vector<std::uint8_t>> textures(3);
  for (std::size_t t = 0; t < textures.size(); ++t)
    for (int i = 0; i < kTexture * kTexture; ++i) {
      // One opaque texture, one with holes, one of every alpha.
      const auto a = static_cast<std::uint8_t>(t == 0 ? 255 : t == 1 ? (i % 3 ? 255 : 0) : rng());
      textures[t].insert(textures[t].end(),
                         {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                          static_cast<std::uint8_t>(rng()), a});
    }
  // Both targets get textures of equal bytes, and both lists the same steps, so a difference can
  // only come from holding back.
  Target atOnce(textures), heldBack(textures);
  DrawList direct(atOnce.renderer, false), deferred(heldBack.renderer, true);
  direct.setView(kWidth, kHeight);
  deferred.setView(kWidth, kHeight);
  for (int frame = 0; frame < 400; ++frame) {
    const std::vector<Step> steps = randomFrame(rng);
    draw(steps, atOnce, direct);
    draw(steps, heldBack, deferred);
    ASSERT_EQ(atOnce.pixels(), heldBack.pixels()) << "frame " << frame;
    // A frame may end with a clip set, which would confine the opening clear of the next one.
    direct.clip(nullptr);
    deferred.clip(nullptr);
  }
}

TEST(DrawList, AClearThatLaterFillsCoverOnlyInPartStillShowsElsewhere) {
  Target target({});
  DrawList list(target.renderer, true);
  list.setView(kWidth, kHeight);
  list.clear({200, 0, 0, 255});
  list.fill({0, 0, kWidth, kHeight / 2}, {0, 0, 200, 255});           // the top half
  // Starts at row 24 and is 48 high, so it runs past the bottom edge; only the right half of the
  // lower rows keeps the clear's red.
  list.fill({0, kHeight / 2, kWidth / 2, kHeight}, {0, 200, 0, 255}); // bottom left
  list.flush();
  const std::vector<std::uint8_t> p = target.pixels();
  auto at = [&](int x, int y) {
    // Rows are found by the pitch in bytes, pixels by 4 bytes each: (5, 5) begins at 5 * 256 + 20
    // = 1300.
    const std::uint8_t* q = &p[static_cast<std::size_t>(y) * target.surface->pitch + x * 4];
    return std::vector<int>{q[0], q[1], q[2]};
  };
  EXPECT_EQ(at(5, 5), (std::vector<int>{0, 0, 200}));
  EXPECT_EQ(at(5, kHeight - 1), (std::vector<int>{0, 200, 0}));
  EXPECT_EQ(at(kWidth - 1, kHeight - 1), (std::vector<int>{200, 0, 0})) << "the clear";
}

TEST(DrawList, NothingHeldBackIsMissingFromThePicture) {
  auto blue = std::make_shared<Sprite>();
  blue->width = blue->height = 1;
  blue->rgba = {0, 0, 255, 255};
  Offscreen off({kWidth, kHeight});
  off.painter().clear({1, 0, 0, 1});
  const Vec2 bottom[4] = {{0, 0}, {kWidth, 0}, {kWidth, kHeight / 2}, {0, kHeight / 2}};
  off.painter().quad(bottom, Color::white(), blue); // one colour: a fill, held back
  // There is no explicit flush here: taking the picture has to bring out the fill that is still
  // held back.
  const Picture p = off.picture();
  EXPECT_EQ(p.at(1, 1).b, 1.0f);
  EXPECT_EQ(p.at(1, kHeight - 1).r, 1.0f);
}

TEST(DrawList, WhatIsDrawnAtOnceOverAHeldBackCopyLandsOnItUntinted) {
  auto white = std::make_shared<Sprite>();
  white->width = white->height = 2;
  white->rgba.assign(2 * 2 * 4, 255);
  white->rgba[0] = 254; // not of one colour, so it is a copy of its texture, not a fill
  // Both ways of drawing over the green square use the same sprite, so a green tint left in force
  // would take the red and blue out of the second piece.
  for (const bool turned : {false, true}) {
    Offscreen off({kWidth, kHeight});
    Painter& painter = off.painter();
    painter.clear({0, 0, 0, 1});
    // Large enough to copy the sprite's own texture tinted green; held back.
    const Vec2 square[4] = {{0, 0}, {30, 0}, {30, 30}, {0, 30}};
    painter.quad(square, {0, 1, 0, 1}, white);
    Vec2 over, beside;
    if (turned) {
      const Vec2 corners[4] = {{30, 22}, {38, 30}, {30, 38}, {22, 30}};
      painter.quad(corners, Color::white(), white);
      // Inside both the square and the diamond around (30, 30), whose edge lies where the x and y
      // distances add up to 8; here they add up to 4.
      over = {28, 28};
      beside = {5, 5};
    } else {
      // The triangle covers the half of the square where y is less than x, so (25, 5) lies in it
      // and (5, 25) keeps the green.
      const std::vector<Painter::Vertex> tris{{{0, 0}, Color::white(), {0.5f, 0.5f}},
                                              {{30, 0}, Color::white(), {0.5f, 0.5f}},
                                              {{30, 30}, Color::white(), {0.5f, 0.5f}}};
      painter.triangles(tris, white);
      over = {25, 5};
      beside = {5, 25};
    }
    const Picture p = off.picture();
    const char* what = turned ? "turned copy" : "triangles";
    EXPECT_LT(p.at(beside.x, beside.y).r, 0.01f) << what;
    EXPECT_GT(p.at(beside.x, beside.y).g, 0.99f) << what;
    EXPECT_GT(p.at(over.x, over.y).r, 0.99f) << what;
    EXPECT_GT(p.at(over.x, over.y).b, 0.99f) << what;
  }
}

TEST(DrawList, ASeeThroughPieceInRunsOfRowsShowsWhatBlendingItWholeShows) {
  std::mt19937 rng(7);
  auto sprite = [&](int width, int height, auto alpha) {
    auto s = std::make_shared<Sprite>();
    s->width = width;
    s->height = height;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        s->rgba.insert(s->rgba.end(),
                       {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                        static_cast<std::uint8_t>(rng()), alpha(y)});
    return s;
  };
  const auto background = sprite(kWidth, kHeight, [](int) -> std::uint8_t { return 255; });
  // Rows that show nothing, rows that hide all, rows of every alpha, nothing again.
  const auto piece = sprite(8, 8, [&](int y) -> std::uint8_t {
    // Rows 0, 1, 6 and 7 are empty and 2 and 3 opaque; in 4 and 5 each pixel gets an alpha of 0,
    // 127 or 254.
    return y < 2 || y > 5 ? 0 : y < 4 ? 255 : static_cast<std::uint8_t>(rng() % 3 * 127);
  });
  // The first place is wholly in view; at the second, the 16 by 16 piece reaches (72, 56) and is
  // cut off at the right and top edges.
  for (const Vec2 at : {Vec2{20, 10}, Vec2{56, 40}}) {
    Offscreen off({kWidth, kHeight});
    const Vec2 view[4] = {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}};
    off.painter().quad(view, Color::white(), background);
    const Vec2 twice[4] = {at, at + Vec2{16, 0}, at + Vec2{16, 16}, at + Vec2{0, 16}};
    off.painter().quad(twice, Color::white(), piece); // scaled once, then copied
    const Picture drawn = off.picture();

    // SDL blending the whole piece, each pixel doubled, over the same background.
    std::vector<std::uint8_t> doubled;
    for (int y = 0; y < kTexture; ++y)
      for (int x = 0; x < kTexture; ++x) {
        // Halving both coordinates repeats each pixel in a 2 by 2 block: x = 5, y = 3 reads pixel
        // 2 of row 1, at byte 40.
        const auto p = piece->rgba.begin() + ((y / 2) * 8 + x / 2) * 4;
        doubled.insert(doubled.end(), p, p + 4);
      }
    Target sdl({doubled});
    SDL_Texture* under = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    SDL_UpdateTexture(under, nullptr, background->rgba.data(), kWidth * 4);
    SDL_SetTextureBlendMode(under, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(sdl.textures[0], SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(sdl.renderer, under, nullptr, nullptr);
    // Turns the upward y into SDL's downward one: 10 gives a top row of 48 - 10 - 16 = 22, and 40
    // gives -8, above the surface.
    const SDL_Rect dst{static_cast<int>(at.x), kHeight - static_cast<int>(at.y) - 16, 16, 16};
    SDL_RenderCopy(sdl.renderer, sdl.textures[0], nullptr, &dst);
    std::vector<std::uint8_t> expected = sdl.pixels();
    // Every fourth byte is alpha; setting it to 255 asks for a fully opaque picture, whatever
    // alpha SDL's blending left behind.
    for (std::size_t i = 3; i < expected.size(); i += 4)
      expected[i] = 255;
    // Not among the target's textures, so its destructor does not release this one; it has to go
    // while the renderer still exists.
    SDL_DestroyTexture(under);
    EXPECT_TRUE(std::ranges::equal(drawn.bytes(), expected)) << at.x << "," << at.y;
  }
}

} // namespace
} // namespace gf
