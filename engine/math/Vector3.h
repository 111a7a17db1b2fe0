// Three-component float vector. y is up, z is forward along the track, x is to the right.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Value type used for points, directions and scales alike; nothing marks which one a value is, so
// the caller must pick the matching operation. The constants follow the axis convention above, and
// Cross(up, forward) gives right.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
  // Explicit in both directions, so that dropping z or filling it with 0 is visible at the call.
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
  constexpr explicit operator Vector2() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
  /// Unit vector, or zero for a vector no longer than 0.00001.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 0.00001f ? Vector3(x / m, y / m, z / m) : zero();
  }
  // Changes this vector in place, while normalized() returns a copy. A vector too short to
  // normalize becomes zero, so the result is not sure to have length 1.
  void Normalize() { *this = normalized(); }

  // Any index other than 0 or 1 gives z; the range is not checked.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  Vector3& operator/=(float s) { return *this = *this / s; }
  /// Equal within 0.00001 in length, so values that went through arithmetic still compare equal.
  friend bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: swapping the arguments negates the result. Parallel inputs or a zero input give
  // zero, which callers use to detect that no axis exists.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Works per component, so the result may equal neither input: (1, 5, 2) and (3, 0, 2) give (1,
  // 0, 2).
  static Vector3 Min(Vector3 a, Vector3 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)}; }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  /// Moves current straight toward target by at most maxDistance; lands on target when within it.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 d = target - current;
    float sq = d.sqrMagnitude();
    // Comparing squares saves a root on arrival, but squaring loses the sign, hence the check on
    // maxDistance. With a distance of 3 and maxDistance -5, 9 <= 25 would snap to the target
    // instead of moving 5 away.
    if (sq == 0.0f || (maxDistance >= 0.0f && sq <= maxDistance * maxDistance)) return target;
    return current + d / Mathf::Sqrt(sq) * maxDistance;
  }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Short vectors return unchanged, which for a maxLength of 0 or more also keeps a zero vector
    // away from the division below.
    if (sq <= maxLength * maxLength) return v;
    return v / Mathf::Sqrt(sq) * maxLength;
  }
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) is 6 / 4 times (2, 0, 0), which is (3, 0, 0).
    float sq = Dot(onNormal, onNormal);
    if (sq < Mathf::Epsilon) return zero();
    return onNormal * (Dot(v, onNormal) / sq);
  }
  // What remains after removing the part along the normal. A zero normal removes nothing, so v
  // comes back unchanged.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  // The normal must have unit length, since nothing here divides by it. (1, -1, 0) against up has
  // a dot product of -1 and becomes (1, 1, 0).
  static Vector3 Reflect(Vector3 direction, Vector3 normal) { return direction - 2.0f * Dot(normal, direction) * normal; }
  /// Unsigned angle between two directions, in degrees.
  static float Angle(Vector3 from, Vector3 to) {
    float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A zero-length input has no direction; it yields 0 rather than a division by zero.
    if (denom < 1e-15f) return 0.0f;
    // Rounding can carry the cosine just past 1 for parallel inputs, and acos would then return
    // NaN.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  /// Angle from `from` to `to` in degrees, negative when the turn about `axis` is clockwise.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The cross product points along `axis` for a positive turn: forward to right about up gives
    // 90, right to forward gives -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  /// Spherical interpolation of directions, magnitudes interpolated linearly; t clamped.
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
};

}  // namespace engine
