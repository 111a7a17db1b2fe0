/*
 * Creates, converts and blends rotations, and also holds Vector3::Slerp because that needs
 * AngleAxis. Most constructors end in AngleAxis or Normalize, which return identity for input too
 * short to give a direction. The blending functions expect unit quaternions and flip the sign of
 * one input when needed, because q and -q are the same rotation but lie on opposite sides of the
 * sphere.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

// Brings an angle into 0 up to but not including 360; -90 becomes 270.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // fmod of a tiny negative value can round back up to exactly 360.
  return d >= 360.0f ? 0.0f : d;
}

// Needs perpendicular unit axes. Each branch takes the root for a component that is large enough
// to divide by safely. For a half turn about y the diagonal is -1, 1, -1 and the trace -1, so the
// third branch runs: s is 4 and y becomes 1.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
  // Columns of the rotation matrix are right, up and forward.
  float m00 = right.x, m01 = up.x, m02 = forward.x;
  float m10 = right.y, m11 = up.y, m12 = forward.y;
  float m20 = right.z, m21 = up.z, m22 = forward.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  Quaternion qx = AngleAxis(xDegrees, Vector3::right());
  Quaternion qy = AngleAxis(yDegrees, Vector3::up());
  Quaternion qz = AngleAxis(zDegrees, Vector3::forward());
  // The rightmost factor acts first. eulerAngles() is derived from this order, so the two must
  // change together.
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  // Rows of R = Ry * Rx * Rz give x = asin(-m12), y = atan2(m02, m22), z = atan2(m10, m11).
  float m12 = 2.0f * (y * z - w * x);
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  // The limit is about 0.26 degrees from vertical; nearer than that, both atan2 arguments of the
  // general formulas approach zero and the split between y and z is lost.
  if (std::fabs(sinX) < 0.99999f) {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  } else {
    // Looking straight up or down: z and y turn about the same axis, so put it all into y.
    ex = sinX > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0.0f;
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  // A quaternion stores half the angle: 90 degrees about up gives y and w of about 0.707.
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  // With `up` parallel to the view direction there is no right axis to derive, so the roll is left
  // to the shortest turn from +z.
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
  r.Normalize();
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized();
  Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  float d = Vector3::Dot(a, b);
  if (d < -0.999999f) {
    // Opposite directions: any axis perpendicular to `from` will do.
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(a) and w is 1 + cos(a), which after normalizing is the
  // half-angle form. At 90 degrees both are 1 and become 0.707.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fabs(Dot(a, b));
  // Differences below about 0.16 degrees report exactly 0, which RotateTowards relies on to
  // finish.
  return d > 0.999999f ? 0.0f : std::acos(Mathf::Min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
  float m = std::sqrt(Dot(q, q));
  if (m < Mathf::Epsilon) return identity();
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  // Without the flip the blend would take the long way round.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near-equal inputs make sin(theta) almost zero, so a normalized straight blend replaces the
  // division.
  if (d > 0.9995f) {
    Quaternion l{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return Normalize(l);
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Cheaper than Slerp and follows the same arc, but not at an even speed.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  // Snaps to the target and avoids dividing by zero. Otherwise the step is a fraction: 30 of 90
  // degrees gives t = 1/3.
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  float ma = a.magnitude(), mb = b.magnitude();
  if (ma < 1e-6f || mb < 1e-6f) return LerpUnclamped(a, b, t);
  Vector3 na = a / ma, nb = b / mb;
  float d = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  if (d > 0.9995f) return LerpUnclamped(a, b, t);
  Vector3 axis = Cross(na, nb);
  // Opposite vectors have no unique turning plane, so any perpendicular axis serves; the test on x
  // avoids crossing `na` with a nearly parallel axis.
  if (axis.sqrMagnitude() < 1e-12f) axis = Cross(std::fabs(na.x) < 0.9f ? right() : up(), na);
  float angle = std::acos(d) * Mathf::Rad2Deg;
  Vector3 dir = Quaternion::AngleAxis(angle * t, axis) * na;
  // Direction and length are blended separately: lengths 2 and 4 give 3 at t = 0.5.
  return dir * Mathf::LerpUnclamped(ma, mb, t);
}

}  // namespace engine
