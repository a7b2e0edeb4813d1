#pragma once

#include <concepts>
#include <ostream>
#include <string_view>

#include "engine/core/math.hpp"

namespace gftest {

/// Prints a table's case by its `name`, so that parameterised tests are listed by readable names
/// rather than by the bytes of their case. Test files bring it in next to their cases with
/// `using gftest::PrintTo;`; a case without a name gets a `PrintTo` of its own.
template <class Case>
requires requires(const Case& c) {
  { c.name } -> std::convertible_to<std::string_view>;
}
void PrintTo(const Case& c, std::ostream* os) { *os << std::string_view(c.name); }

/// A point as "(x, y)", for the cases that print one.
struct Point {
  gf::Vec2 v;
  friend std::ostream& operator<<(std::ostream& os, Point p) {
    return os << '(' << p.v.x << ", " << p.v.y << ')';
  }
};

} // namespace gftest
