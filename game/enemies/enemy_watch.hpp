#pragma once

#include "engine/core/ref.hpp"

class enemy;

/// What a creature knows of the `enemy` that keeps its health. The enemy's death step removes
/// the enemy's object at once; a creature on another object goes on reading it, so a removed
/// enemy keeps counting as dead (stunned, its health at most 0).
class EnemyWatch {
public:
  struct Seen {
    bool stunned = false;
    bool dead = false;
    float currentHealth = 0;
    float maxHealth = 0;
  };

  /// Reads `e`; once it is gone, what it was when it went. Throws `gf::MissingReference` when
  /// it was never set.
  const Seen& read(const gf::Ref<::enemy>& e);

private:
  bool m_seen = false;
  Seen m_last;
};
