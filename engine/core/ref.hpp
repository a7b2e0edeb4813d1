#pragma once

#include <cstddef>
#include <cstdint>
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

namespace detail {
/// The use count of every lifetime slot, indexed by slot (slot 0 is never used). One dense table,
/// so that checking a handle reads four bytes that many handles share, not its target's memory.
extern std::uint32_t* lifetimeGenerations;
} // namespace detail

/// What a handle keeps of a `Lifetime`: its slot and the slot's use count when it was taken. It
/// keeps nothing alive and costs no allocation; it expires when the lifetime ends.
class LifetimeToken {
public:
  LifetimeToken() = default;
  bool expired() const {
    return m_slot == 0 || detail::lifetimeGenerations[m_slot] != m_generation;
  }

private:
  friend class Lifetime;
  LifetimeToken(std::uint32_t slot, std::uint32_t generation)
      : m_slot(slot), m_generation(generation) {}

  std::uint32_t m_slot = 0;
  std::uint32_t m_generation = 0;
};

/// Gives an engine object a liveness token that weak handles watch. The token dies when the
/// object is destroyed (at the end of the frame in which destruction was requested), or with the
/// lifetime itself. Lifetimes belong to the thread that runs the engine.
class Lifetime {
public:
  Lifetime();
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  ~Lifetime() { end(); }

  LifetimeToken token() const { return {m_slot, m_slot ? detail::lifetimeGenerations[m_slot] : 0}; }
  bool alive() const { return m_slot != 0; }
  void end() {
    if (m_slot) release(m_slot);
    m_slot = 0;
  }

private:
  static void release(std::uint32_t slot);

  std::uint32_t m_slot;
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
  LifetimeToken m_token;
};

} // namespace gf
