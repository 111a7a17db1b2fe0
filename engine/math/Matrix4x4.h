// Column-major 4x4 float matrix for transform hierarchies and the renderer.
// m[column * 4 + row]; points are columns, so A * B applies B first.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  /// View matrix of a camera at `eye` looking along `rotation`'s forward (+z), mapped to -z for OpenGL.
  static Matrix4x4 View(Vector3 eye, Quaternion rotation);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  float operator()(int row, int column) const { return m[column * 4 + row]; }
  float& operator()(int row, int column) { return m[column * 4 + row]; }

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  /// General inverse; a singular matrix gives the zero matrix.
  Matrix4x4 inverse() const;

  Vector3 MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  Vector3 MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }
  Vector3 GetColumn3(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; }
};

}  // namespace engine
