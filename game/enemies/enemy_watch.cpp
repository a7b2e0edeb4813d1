#include "game/enemies/enemy_watch.hpp"

#include <algorithm>

#include "game/enemies/enemy.hpp"

const EnemyWatch::Seen& EnemyWatch::read(const gf::Ref<::enemy>& e) {
  if (const ::enemy* live = e.get()) {
    m_seen = true;
    m_last = {live->IsStunned, live->currentHealth <= 0, live->currentHealth, live->max_health};
    return m_last;
  }
  if (!m_seen) (void)*e; // never set: the reference is missing
  // Only the enemy's death step removes it. If it was still alive when last read, the hit that
  // killed it came later in that frame, and every hit stuns.
  if (!m_last.dead) {
    m_last.stunned = true;
    m_last.dead = true;
    m_last.currentHealth = std::min(m_last.currentHealth, 0.0f);
  }
  return m_last;
}
