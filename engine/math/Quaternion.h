// Unit quaternions for rotations. Euler angles are degrees applied about z, then x, then y;
// a positive angle about x turns the forward axis downward. Angles read back lie in 0..360.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  /// Each angle in 0..360.
  Vector3 eulerAngles() const;

  static Quaternion AngleAxis(float degrees, Vector3 axis);
  /// Rotation whose forward is `forward` and whose up lies in the plane of `forward` and `up`.
  /// A zero forward gives identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  /// Shortest rotation that turns direction `from` onto direction `to`.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  /// Angle between two rotations in degrees.
  static float Angle(Quaternion a, Quaternion b);
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static Quaternion Normalize(Quaternion q);
  Quaternion normalized() const { return Normalize(*this); }

  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

  friend Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend Vector3 operator*(Quaternion q, Vector3 v) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
  }
  Quaternion& operator*=(Quaternion o) { return *this = *this * o; }
  /// Same rotation within float noise (q and -q are the same rotation).
  friend bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 0.999999f; }
};

}  // namespace engine
