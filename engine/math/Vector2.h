// Two-component float vector: screen positions, texture coordinates, pointer movement.
#pragma once

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
  /// Unit vector, or zero for a vector no longer than 0.00001.
  Vector2 normalized() const {
    float m = magnitude();
    return m > 0.00001f ? Vector2(x / m, y / m) : zero();
  }

  // Index 0 is x and any other index is y; the range is not checked.
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  Vector2& operator*=(float s) { return *this = *this * s; }
  /// Equal within 0.00001 in length, so values that went through arithmetic still compare equal.
  friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  // t may lie outside 0..1 and then extrapolates: from 0 to 10, t = 1.5 gives 15.
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    Vector2 d = target - current;
    float m = d.magnitude();
    // Returning the target itself avoids overshoot and rounding residue, and the zero test
    // prevents a division by zero when maxDistance is negative. A negative maxDistance otherwise
    // moves away from the target.
    if (m <= maxDistance || m == 0.0f) return target;
    return current + d / m * maxDistance;
  }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};

}  // namespace engine
