#include "engine/core/time.hpp"

#include <algorithm>

#include "engine/core/component.hpp"

namespace gf {

void Time::hold(const Component& owner) {
  // Holds of destroyed owners count for nothing; they go here.
  std::erase_if(m_holds, [](const Ref<const Component>& h) { return !h; });
  if (std::find(m_holds.begin(), m_holds.end(), &owner) == m_holds.end())
    m_holds.emplace_back(owner);
}

void Time::release(const Component& owner) {
  std::erase_if(m_holds, [&](const Ref<const Component>& h) { return h == &owner || !h; });
}

bool Time::held() const {
  return std::any_of(m_holds.begin(), m_holds.end(), [](const auto& h) { return bool(h); });
}

} // namespace gf
