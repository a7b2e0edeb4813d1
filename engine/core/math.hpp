/*
 * Small value types for vectors, rotations and colours, plus helpers that step or blend towards a
 * target. Angles enter in degrees and become radians only where a sine or cosine is taken. Quat
 * builds on Vec3: axisAngle makes single-axis rotations, euler multiplies three of them, and
 * rotate applies the result to a vector. The operators return new values, and only the compound
 * assignments change their object.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gf {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr Vec2& operator*=(float s) { return *this = *this * s; }
  // Compares components exactly, with no tolerance, so two results that differ only by rounding
  // are unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float lengthSquared() const { return x * x + y * y; }
  /// Unit vector in the same direction; the zero vector stays zero.
  Vec2 normalized() const {
    const float len = length();
    // Lengths up to 1e-5 count as zero, which avoids dividing by nothing or blowing up noise. {3,
    // 4} has length 5 and gives {0.6, 0.8}.
    return len > 1e-5f ? *this / len : Vec2{};
  }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands at z = 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 normalized() const {
    const float len = length();
    return len > 1e-5f ? *this / len : Vec3{};
  }
  static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, since swapping the arguments flips the sign: x cross y is {0, 0, 1}, y cross x
  // is {0, 0, -1}.
  static constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

/// Unit quaternion for rotations. Objects turn about z (aiming) and about y by 180 degrees
/// (facing the other way), so both are first-class here.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // Compares the four numbers, not the rotation: q and its negation turn vectors alike but are
  // unequal here.
  constexpr bool operator==(const Quat&) const = default;

  // The axis may have any length above the 1e-5 cutoff of normalized. Half the angle is used
  // because rotate applies the quaternion twice over: 180 degrees about y gives about {0, 1, 0,
  // 0}.
  static Quat axisAngle(Vec3 axis, float degrees) {
    const Vec3 a = axis.normalized();
    const float h = degrees * kDegToRad * 0.5f;
    const float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  /// Rotation by Euler angles in degrees, applied z first, then x, then y.
  static Quat euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts on a vector first, so this order is what makes z come before x and
    // x before y. eulerAngles solves for exactly this product and has to change with it.
    return axisAngle({0, 1, 0}, yDeg) * axisAngle({1, 0, 0}, xDeg) * axisAngle({0, 0, 1}, zDeg);
  }
  static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }

  // Hamilton product: a * b turns by b first and then by a, so the factors cannot be swapped in
  // general.
  constexpr Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Negating the vector part inverts only a unit quaternion; for any other length the result is
  // off by a scale.
  constexpr Quat inverse() const { return {-x, -y, -z, w}; }
  // Gives the same result as q * v * inverse(q) for a unit q, with two cross products. For 90
  // degrees about z and v = {1, 0, 0}, t is about {0, 1.414, 0}, t * w is {0, 1, 0} and the last
  // cross is {-1, 0, 0}, so the sum is {0, 1, 0}.
  constexpr Vec3 rotate(Vec3 v) const {
    const Vec3 q{x, y, z};
    const Vec3 t = Vec3::cross(q, v) * 2.0f;
    return v + t * w + Vec3::cross(q, t);
  }
  /// Euler angles in degrees (x, y, z), each in [0, 360), the inverse of `euler`.
  Vec3 eulerAngles() const;
  // Removes the length drift that long chains of products build up; an all-zero quaternion becomes
  // the identity.
  Quat normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    return n > 0 ? Quat{x / n, y / n, z / n, w / n} : Quat{};
  }
};

/// A colour with components in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static Color lerp(Color a, Color b, float t) {
    // Clamping keeps the blend between the two colours, so t = 1.5 gives b.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
};

inline float moveTowards(float current, float target, float maxDelta) {
  // Landing on the target when it is within reach prevents overshoot: from 0 to 10 in steps of 3
  // the values are 3, 6, 9, 10.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

inline Vec2 moveTowards(Vec2 current, Vec2 target, float maxDelta) {
  const Vec2 d = target - current;
  const float dist = d.length();
  // The zero test still matters when maxDelta is negative and the points coincide, because the
  // next line divides by dist.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

inline float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

} // namespace gf
