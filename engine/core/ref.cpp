#include "engine/core/ref.hpp"

#include <limits>
#include <vector>

namespace gf {
namespace {

struct Slots {
  std::vector<std::uint32_t> generations{0}; // slot 0 stands for "no lifetime"
  std::vector<std::uint32_t> free;
};

// Never destroyed: lifetimes of static objects may end after every other static is gone.
Slots& slots() {
  static Slots* s = new Slots;
  return *s;
}

} // namespace

std::uint32_t* detail::lifetimeGenerations = nullptr; // set with the first slot

Lifetime::Lifetime() {
  Slots& s = slots();
  if (!s.free.empty()) {
    m_slot = s.free.back();
    s.free.pop_back();
    return;
  }
  m_slot = static_cast<std::uint32_t>(s.generations.size());
  s.generations.push_back(0);
  detail::lifetimeGenerations = s.generations.data();
}

void Lifetime::release(std::uint32_t slot) {
  Slots& s = slots();
  // The new count expires every token taken before. A slot whose count would come round again
  // is retired, so no old token can ever match a later lifetime.
  if (++s.generations[slot] != std::numeric_limits<std::uint32_t>::max()) s.free.push_back(slot);
}

} // namespace gf
