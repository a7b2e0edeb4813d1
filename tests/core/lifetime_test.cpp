/*
 * Checks that a token or Ref can tell that its target is gone, even when the storage is used
 * again. A Lifetime hands out tokens, which expire once it is ended or destroyed, and Ref relies
 * on the same mechanism for whole objects.
 */
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ref.hpp"

namespace gf {
namespace {

TEST(Lifetime, ATokenExpiresWhenItsLifetimeEndsOrIsDestroyed) {
  Lifetime ended;
  const LifetimeToken a = ended.token();
  EXPECT_FALSE(a.expired());
  ended.end();
  EXPECT_TRUE(a.expired());
  EXPECT_FALSE(ended.alive());
  EXPECT_TRUE(ended.token().expired()) << "a token taken after the end is born expired";

  std::optional<Lifetime> dropped(std::in_place);
  const LifetimeToken b = dropped->token();
  dropped.reset(); // destroyed without an explicit end
  EXPECT_TRUE(b.expired());
  EXPECT_TRUE(LifetimeToken().expired()) << "a token of nothing";
}

TEST(Lifetime, ALaterLifetimeInTheSameSlotDoesNotReviveOldTokens) {
  // Freed slots are reused at once; each reuse must still leave every earlier token dead.
  LifetimeToken old;
  {
    Lifetime first;
    old = first.token();
  }
  std::vector<std::unique_ptr<Lifetime>> later;
  // Many lifetimes are kept alive together, so the freed slot is sure to be among those taken if
  // slots are reused at once.
  for (int i = 0; i < 64; ++i) {
    later.push_back(std::make_unique<Lifetime>());
    EXPECT_TRUE(old.expired()) << "after " << i + 1 << " new lifetimes";
    EXPECT_FALSE(later.back()->token().expired());
  }
  later.clear();
  EXPECT_TRUE(old.expired());
}

TEST(Lifetime, ACopyHasItsOwnLifetime) {
  Lifetime original;
  Lifetime copy(original);
  Lifetime assigned;
  const LifetimeToken kept = assigned.token();
  // Replacing the target's lifetime here would kill references to an object that still exists and
  // merely received new contents.
  assigned = original;
  EXPECT_FALSE(kept.expired()) << "assigning keeps the target's own lifetime";
  const LifetimeToken o = original.token();
  copy.end();
  EXPECT_FALSE(o.expired());
  EXPECT_TRUE(copy.token().expired());
}

struct Thing {
  static constexpr const char* kRefKind = "thing";
  Lifetime life;
  // Found through the argument's type, so generic code can reach the lifetime without knowing the
  // member's name.
  friend const Lifetime& lifetimeOf(const Thing& t) { return t.life; }
};

TEST(Lifetime, ARefToAThingGoneDoesNotSeeTheNextThingAtItsAddress) {
  std::optional<Thing> place(std::in_place);
  const Ref<Thing> toFirst(*place);
  place.reset();
  place.emplace(); // the same address, and most likely the same slot
  const Ref<Thing> toSecond(*place);
  // The address again holds a live Thing, so a check of the pointer alone would wrongly return the
  // second one.
  EXPECT_EQ(toFirst.get(), nullptr);
  EXPECT_TRUE(toFirst.destroyed());
  EXPECT_EQ(toSecond.get(), &*place);
  EXPECT_FALSE(toFirst == toSecond);
}

} // namespace
} // namespace gf
