// Mesh: vertex positions, first texture-coordinate set, triangles and optional per-vertex channels.
// The renderer re-uploads a mesh only when its changeStamp() moved since the last upload.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Four floats per vertex: the tangent channel (direction and handedness, or any marker a shader reads).
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  friend constexpr bool operator==(const Vector4&, const Vector4&) = default;
};

/// Axis-aligned box given by its centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }

  /// The box between two corners, in the arithmetic Mesh::RecalculateBounds uses.
  static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

/// A mesh's vertex, uv, normal and triangle arrays, moved out and back whole so that a builder can
/// refill them in place and keep their memory.
struct MeshArrays {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Vector3> normals;
  std::vector<int> triangles;
};

class Mesh {
 public:
  std::string name;

  /// Removes every vertex channel and the triangles; the name stays.
  void Clear();

  const std::vector<Vector3>& vertices() const { return vertices_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  /// Also recomputes the bounds. Channels of another length and triangles that reach past the new
  /// vertices no longer describe this mesh: they are dropped with a warning.
  void SetVertices(std::vector<Vector3> vertices);

  // Per-vertex channels: empty, or one entry per vertex. Any other length is refused with an error.
  const std::vector<Vector2>& uv() const { return uv_; }
  void SetUV(std::vector<Vector2> uv);
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> normals);
  const std::vector<Vector4>& tangents() const { return tangents_; }
  void SetTangents(std::vector<Vector4> tangents);
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> colors);

  /// Three vertex indices per triangle. A list whose length is not a multiple of three, or that
  /// names a vertex the mesh does not have, is refused with an error and the old triangles stay.
  const std::vector<int>& triangles() const { return triangles_; }
  void SetTriangles(std::vector<int> triangles);

  /// Empties the mesh (the name stays) and hands out its arrays as they were, memory and lengths, so
  /// that rebuilding a mesh of the same size over them allocates, first-touches and zero-fills nothing.
  MeshArrays ReleaseArrays();
  /// Takes over the arrays of a builder that vouches for them: uv and normals empty or one per vertex,
  /// triangles in threes naming only these vertices. The index range is not searched (debug builds
  /// assert it); lengths that do not fit go through the checking setters instead, which report them.
  void AdoptArrays(MeshArrays&& arrays);
  /// As above, with bounds the builder vouches are bit for bit what RecalculateBounds gives (debug
  /// builds assert it), so that the vertices need not be read again.
  void AdoptArrays(MeshArrays&& arrays, const Bounds& bounds);

  /// Per vertex, the sum of the face normals (cross products, so larger faces weigh more) of the
  /// triangles using it, normalised. A vertex on no triangle gets the zero vector.
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  /// Keeps vertex and index order: callers (wireframe markers, generators) rely on it.
  void Optimize() {}

  /// Moves on every change of content.
  std::uint64_t changeStamp() const { return changeStamp_; }

 private:
  template <class T>
  bool AcceptsChannel(const std::vector<T>& channel, const char* channelName) const;
  bool TakeFittingArrays(MeshArrays& arrays);
  void Changed() { ++changeStamp_; }

  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  Bounds bounds_;
  std::uint64_t changeStamp_ = 0;
};

}  // namespace engine
