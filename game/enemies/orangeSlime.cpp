#include "game/enemies/orangeSlime.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/io/template_store.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_watch.hpp"

namespace {

constexpr float kSplitSide = 1.4f;
constexpr float kSplitRise = 2;

} // namespace

void Enemy::describe(gf::Schema<Enemy>& s) {
  s.field("sightRange", &Enemy::sightRange)
      .field("speed", &Enemy::speed)
      .field("smallSplitter", &Enemy::smallSplitter)
      .field("enemy", &Enemy::enemy);
}

void Enemy::onStart() {
  if (gf::SceneObject* hero = engine().findWithTag("Player")) player = &hero->transform();
}

void Enemy::onUpdate() {
  gf::Vec3 here = transform().position();
  const float playerX = player->position().x;
  if (std::abs(here.x - playerX) <= sightRange) {
    here.x = gf::moveTowards(here.x, playerX, speed * time().deltaTime());
    transform().setPosition(here);
  }
  if (m_enemy.read(enemy).dead) split();
}

void Enemy::split() {
  // Gone before anything that may fail, so the split cannot run again in the next frame.
  scene().destroy(object());
  // A slime without a splitter (a small slime itself) splits no further.
  if (!smallSplitter) return;
  const gf::Vec3 here = transform().position();
  const gf::Quat turn = transform().rotation();
  gf::instantiate(scene(), smallSplitter, {here.x - kSplitSide, here.y + kSplitRise, here.z}, turn);
  gf::instantiate(scene(), smallSplitter, {here.x + kSplitSide, here.y + kSplitRise, here.z}, turn);
}

GF_REGISTER_COMPONENT(Enemy)
