/*
 * Builds object transforms and OpenGL-style view and projection matrices, and multiplies and
 * inverts them. View is composed from the other pieces: it builds the camera's own transform with
 * TRS, inverts it and multiplies a mirror on the left. Ortho starts from the default identity and
 * overwrites only the cells it needs, while Perspective clears the matrix first because its last
 * diagonal cell must be 0.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

// The first three columns are the rotated, scaled axes and the fourth is the position, so a point
// is scaled, then rotated, then moved. A zero scale gives a zero column, and inverse() then
// returns the zero matrix.
Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
  Vector3 r = q * Vector3(s.x, 0, 0);
  Vector3 u = q * Vector3(0, s.y, 0);
  Vector3 f = q * Vector3(0, 0, s.z);
  Matrix4x4 out;
  out.m[0] = r.x, out.m[1] = r.y, out.m[2] = r.z, out.m[3] = 0;
  out.m[4] = u.x, out.m[5] = u.y, out.m[6] = u.z, out.m[7] = 0;
  out.m[8] = f.x, out.m[9] = f.y, out.m[10] = f.z, out.m[11] = 0;
  out.m[12] = p.x, out.m[13] = p.y, out.m[14] = p.z, out.m[15] = 1;
  return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 out;
  for (float& v : out.m) v = 0;
  out(0, 0) = f / aspect;
  out(1, 1) = f;
  // With zNear 1 and zFar 3 these two cells are -2 and -3. A point at z = -1 gets z -1 and w 1,
  // one at z = -3 gets z 3 and w 3, so depth after the divide runs from -1 to 1.
  out(2, 2) = (zFar + zNear) / (zNear - zFar);
  out(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
  // Copies -z into w, so the divide by w shrinks things with distance.
  out(3, 2) = -1.0f;
  return out;
}

Matrix4x4 Matrix4x4::View(Vector3 eye, Quaternion rotation) {
  // World to camera, then flip z because OpenGL cameras look down -z.
  Matrix4x4 flip;
  flip(2, 2) = -1.0f;
  return flip * TRS(eye, rotation, Vector3::one()).inverse();
}

Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
  Matrix4x4 out;
  // With l = 0 and r = 800 the factor is 0.0025 and the offset -1, so x = 800 lands on 1. The two
  // bounds of each pair must differ, since their difference is a divisor.
  out(0, 0) = 2.0f / (r - l);
  out(1, 1) = 2.0f / (t - b);
  out(2, 2) = -2.0f / (f - n);
  out(0, 3) = -(r + l) / (r - l);
  out(1, 3) = -(t + b) / (t - b);
  out(2, 3) = -(f + n) / (f - n);
  return out;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 out;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a(r, k) * b(k, c);
      out(r, c) = sum;
    }
  }
  return out;
}

// Divides the adjugate by the determinant. For a uniform scale of 2, inv[0] is 4 and det is 8,
// which gives 0.5.
Matrix4x4 Matrix4x4::inverse() const {
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first column, reusing four cofactors computed above.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 out;
  // Only an exact zero counts as singular; a tiny determinant, such as that of a very small scale,
  // is still divided by.
  if (det == 0.0f) {
    for (float& v : out.m) v = 0;
    return out;
  }
  for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
  return out;
}

}  // namespace engine
