#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace gf {

/// Thrown when a null or dead `Ref` is dereferenced. The engine catches it around every hook
/// call and routine step, so a missing reference stops that step only. A reference whose target
/// was destroyed in play (a character that died, say) is part of the game, and is logged as
/// information; an unset one is a fault of the scene, and is logged as an error.
class MissingReference : public std::runtime_error {
public:
  explicit MissingReference(const std::string& what, bool targetDestroyed = false)
      : std::runtime_error(what), m_targetDestroyed(targetDestroyed) {}
  /// The handle was set and its target has been destroyed since.
  bool targetDestroyed() const { return m_targetDestroyed; }

private:
  bool m_targetDestroyed;
};

/// Gives an engine object a liveness token that weak handles watch. The token dies when the
/// object is destroyed (at the end of the frame in which destruction was requested).
class Lifetime {
public:
  Lifetime() : m_token(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }

  std::weak_ptr<const void> token() const { return m_token; }
  bool alive() const { return m_token != nullptr; }
  void end() { m_token.reset(); }

private:
  std::shared_ptr<const void> m_token;
};

/// A weak handle to a scene object, a transform or a component. It compares equal to null once
/// its target is destroyed; dereferencing it then throws `MissingReference`, never undefined
/// behaviour. `T` must be found by a `lifetimeOf(const T&)` returning a `const Lifetime&` (a free
/// function, so a game field named like it cannot hide it).
template <class T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : m_ptr(target) {
    if (target) m_token = lifetimeOf(*target).token();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  /// The target, or nullptr when it is unset or destroyed.
  T* get() const { return m_token.expired() ? nullptr : m_ptr; }
  /// The target; throws `MissingReference` when it is unset or destroyed.
  T& operator*() const { return checked(); }
  T* operator->() const { return &checked(); }
  explicit operator bool() const { return get() != nullptr; }
  /// True when the handle was set and its target has been destroyed since: a reader may treat
  /// the target as gone, where an unset handle is a fault of the scene.
  bool destroyed() const { return m_ptr != nullptr && m_token.expired(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  template <class U> bool operator==(const Ref<U>& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

private:
  T& checked() const {
    T* p = get();
    if (!p)
      throw MissingReference(std::string("missing reference to a ") + T::kRefKind, destroyed());
    return *p;
  }

  T* m_ptr = nullptr;
  std::weak_ptr<const void> m_token;
};

} // namespace gf
