// MeshLists: the position, texture-coordinate and index lists a builder fills, and the frame every
// builder shares: name and clear the mesh first, assign the lists in one go at the end.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"

namespace meshgen {

/// The single-precision value of pi the builders' arithmetic is defined with.
inline constexpr float kPi = 3.1415927f;

/// i / n as a float quotient of the converted ints.
inline float Ratio(int i, int n) { return static_cast<float>(i) / static_cast<float>(n); }

/// How often a loop over 0 ... last runs: none for a negative last.
inline std::int64_t Steps(int last) { return std::max<std::int64_t>(0, std::int64_t{last} + 1); }

struct MeshLists {
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uvs;
  std::vector<int> triangles;

  /// Reserving the final sizes once keeps the appends sequential writes, with no regrowth.
  void Reserve(std::int64_t vertexCount, std::int64_t indexCount) {
    vertices.reserve(static_cast<std::size_t>(vertexCount));
    uvs.reserve(static_cast<std::size_t>(vertexCount));
    triangles.reserve(static_cast<std::size_t>(indexCount));
  }
  void Add(engine::Vector3 position, engine::Vector2 uv) {
    vertices.push_back(position);
    uvs.push_back(uv);
  }
  void AddTriangle(int a, int b, int c) {
    triangles.push_back(a);
    triangles.push_back(b);
    triangles.push_back(c);
  }
};

inline void BeginMesh(engine::Mesh& mesh, std::string_view name) {
  mesh.name = name;
  mesh.Clear();
}

/// Positions, then texture coordinates, then triangles; normals only where the builder asks.
inline void AssignLists(engine::Mesh& mesh, MeshLists&& lists, bool recalculateNormals = true) {
  mesh.SetVertices(std::move(lists.vertices));
  mesh.SetUV(std::move(lists.uvs));
  mesh.SetTriangles(std::move(lists.triangles));
  if (recalculateNormals) mesh.RecalculateNormals();
}

}  // namespace meshgen
