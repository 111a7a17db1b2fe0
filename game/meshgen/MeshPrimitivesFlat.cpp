// The flat primitives (plane, circle, ring) and the box.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/meshgen/GridBounds.h"
#include "game/meshgen/GridNormal.h"
#include "game/meshgen/InPlaceList.h"
#include "game/meshgen/MeshExtensions.h"
#include "game/meshgen/MeshLists.h"
#include "game/meshgen/VectorStores.h"

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using meshgen::MeshLists;
using meshgen::Ratio;
using meshgen::Steps;

void MeshExtensions::CreatePlane(Mesh& mesh, float width, float height, int widthSegments, int heightSegments) {
  meshgen::BeginMesh(mesh, "Plane");
  const int gridX = widthSegments, gridY = heightSegments;
  const int gx1 = gridX + 1;
  const float widthHalf = width * 0.5f, heightHalf = height * 0.5f;
  const float segW = width / static_cast<float>(gridX), segH = height / static_cast<float>(gridY);

  MeshLists lists;
  lists.Reserve(Steps(gridX) * Steps(gridY), 6 * Steps(gridX - 1) * Steps(gridY - 1));
  for (int iy = 0; iy <= gridY; ++iy)
    for (int ix = 0; ix <= gridX; ++ix)
      lists.Add({segW * static_cast<float>(ix) - widthHalf, -(segH * static_cast<float>(iy) - heightHalf), 0.0f},
                {Ratio(ix, gridX), 1.0f - Ratio(iy, gridY)});
  for (int iy = 0; iy < gridY; ++iy)
    for (int ix = 0; ix < gridX; ++ix) {
      const int a = ix + gx1 * iy, b = ix + gx1 * (iy + 1);
      const int c = (ix + 1) + gx1 * (iy + 1), d = (ix + 1) + gx1 * iy;
      lists.AddTriangle(a, d, b);
      lists.AddTriangle(b, d, c);
    }
  meshgen::AssignLists(mesh, std::move(lists));
}

void MeshExtensions::CreateCircle(Mesh& mesh, float radius, int segments, float startAngle, float angularSize) {
  meshgen::BeginMesh(mesh, "Circle");
  MeshLists lists;
  lists.Reserve(1 + Steps(segments), 3 * Steps(segments - 1));
  lists.Add({0.0f, 0.0f, 0.0f}, {0.5f, 0.5f});
  const float step = angularSize / static_cast<float>(segments);
  for (int i = 0; i <= segments; ++i) {
    const float angle = step * static_cast<float>(i) + startAngle;
    const float x = std::cos(angle) * radius, y = std::sin(angle) * radius;
    lists.Add({x, y, 0.0f}, {(x / radius + 1.0f) * 0.5f, (y / radius + 1.0f) * 0.5f});
  }
  for (int i = 1; i <= segments; ++i) lists.AddTriangle(i + 1, i, 0);
  meshgen::AssignLists(mesh, std::move(lists));
}

void MeshExtensions::CreateRing(Mesh& mesh, float innerRadius, float outerRadius, int thetaSegments,
                                int phiSegments, float thetaStart, float thetaLength) {
  meshgen::BeginMesh(mesh, "Ring");
  MeshLists lists;
  lists.Reserve(Steps(phiSegments) * Steps(thetaSegments), 6 * Steps(phiSegments - 1) * Steps(thetaSegments - 1));
  const float radiusStep = (outerRadius - innerRadius) / static_cast<float>(phiSegments);
  float r = innerRadius;
  for (int i = 0; i <= phiSegments; ++i) {
    for (int j = 0; j <= thetaSegments; ++j) {
      const float angle = Ratio(j, thetaSegments) * thetaLength + thetaStart;
      const float x = r * std::cos(angle), y = r * std::sin(angle);
      lists.Add({x, y, 0.0f}, {(x / outerRadius + 1.0f) * 0.5f, (y / outerRadius + 1.0f) * 0.5f});
    }
    r = radiusStep + r;  // accumulated ring by ring, as the arrays are defined
  }
  for (int i = 0; i < phiSegments; ++i) {
    const int base = i * (thetaSegments + 1);
    for (int j = 0; j <= thetaSegments; ++j) {
      const int cur = base + j, next = base + thetaSegments + 1 + j;
      if (j > 0) lists.AddTriangle(cur, next, next - 1);
      if (j < thetaSegments) lists.AddTriangle(cur, cur + 1, next);
    }
  }
  meshgen::AssignLists(mesh, std::move(lists));
}

namespace {

// The grid of one box side: axis w is the one not in {u, v}, and the side's own segment counts.
meshgen::GridLayout BoxSideLayout(int u, int v, int widthSegments, int heightSegments, int depthSegments) {
  meshgen::GridLayout grid{widthSegments, heightSegments, u, v, 2};
  const int pair = (1 << u) | (1 << v);
  if (pair == 0b101) {
    grid.w = 1;
    grid.rows = depthSegments;
  } else if (pair == 0b110) {
    grid.w = 0;
    grid.columns = depthSegments;
  }
  return grid;
}

// A side's vertices, rows first, with its axes fixed at compile time so that rows go out as vectors.
template <int U, int V>
void WriteSideVertices(Vector3* out, std::span<const float> across, std::span<const float> down, float plane) {
  for (const float rowValue : down) out = meshgen::WriteGridRow<U, V>(out, across, rowValue, plane);
}

using SideVertexWriter = void (*)(Vector3*, std::span<const float>, std::span<const float>, float);

// u and v distinct axes, as every side of the box has them.
SideVertexWriter SideVertexWriterFor(int u, int v) {
  assert(u != v && u >= 0 && u < 3 && v >= 0 && v < 3);
  switch (3 * u + v) {
    case 1: return WriteSideVertices<0, 1>;
    case 2: return WriteSideVertices<0, 2>;
    case 3: return WriteSideVertices<1, 0>;
    case 5: return WriteSideVertices<1, 2>;
    case 6: return WriteSideVertices<2, 0>;
    default: return WriteSideVertices<2, 1>;
  }
}

// (step * i - half) * direction for i = 0 ... segments: a side's column or row coordinates.
std::vector<float> GridCoordinates(int segments, float size, int direction) {
  const float half = size * 0.5f, step = size / static_cast<float>(segments);
  std::vector<float> values;
  values.reserve(static_cast<std::size_t>(Steps(segments)));
  for (int i = 0; i <= segments; ++i)
    values.push_back((step * static_cast<float>(i) - half) * static_cast<float>(direction));
  return values;
}

// 1 - i / segments for i = 0 ... segments: a side's texture coordinates along one direction.
std::vector<float> GridTextureCoordinates(int segments) {
  std::vector<float> values;
  values.reserve(static_cast<std::size_t>(Steps(segments)));
  for (int i = 0; i <= segments; ++i) values.push_back(1.0f - Ratio(i, segments));
  return values;
}

}  // namespace

void MeshExtensions::CreateBox(Mesh& mesh, float width, float height, float depth, int widthSegments,
                               int heightSegments, int depthSegments) {
  mesh.name = "Box";
  // Releasing the arrays clears the mesh; the lists are then written over them, so that rebuilding a
  // box reuses the last one's memory.
  engine::MeshArrays arrays = mesh.ReleaseArrays();
  const std::int64_t ws = widthSegments, hs = heightSegments, ds = depthSegments;
  const auto vertexCount = static_cast<std::size_t>(
      2 * (Steps(depthSegments) * Steps(heightSegments) + Steps(widthSegments) * Steps(depthSegments) +
           Steps(widthSegments) * Steps(heightSegments)));
  arrays.vertices.reserve(vertexCount);
  arrays.uv.reserve(vertexCount);
  arrays.normals.reserve(vertexCount);
  arrays.triangles.reserve(static_cast<std::size_t>(
      12 * (std::max<std::int64_t>(0, ds) * std::max<std::int64_t>(0, hs) +
            std::max<std::int64_t>(0, ws) * std::max<std::int64_t>(0, ds) +
            std::max<std::int64_t>(0, ws) * std::max<std::int64_t>(0, hs))));
  meshgen::InPlaceList<Vector3> vertices(arrays.vertices), normals(arrays.normals);
  meshgen::InPlaceList<Vector2> uvs(arrays.uv);
  meshgen::InPlaceList<int> triangles(arrays.triangles);

  // Sides share no vertices, so each side's recomputed normals depend on that side alone; where they
  // are provably one vector it is written directly instead of summing every face.
  bool normalsKnown = true;
  meshgen::GridBoundsFold bounds;
  auto side = [&](int u, int v, int udir, int vdir, float sideWidth, float sideHeight, float offset) {
    const std::size_t first = vertices.size();
    BuildBoxSide(vertices, uvs, triangles, bounds, u, v, udir, vdir, sideWidth, sideHeight, offset,
                 widthSegments, heightSegments, depthSegments);
    if (!normalsKnown) return;
    const std::span<const Vector3> sideVertices(vertices.data() + first, vertices.size() - first);
    const auto normal = meshgen::UniformGridNormal(
        sideVertices, BoxSideLayout(u, v, widthSegments, heightSegments, depthSegments));
    if (!normal) {
      normalsKnown = false;
      return;
    }
    meshgen::FillVector3(normals.Extend(sideVertices.size()), sideVertices.size(), *normal);
  };
  side(2, 1, -1, -1, depth, height, width * 0.5f);    // +x
  side(2, 1, 1, -1, depth, height, width * -0.5f);    // -x
  side(0, 2, 1, 1, width, depth, height * 0.5f);      // +y
  side(0, 2, 1, -1, width, depth, height * -0.5f);    // -y
  side(0, 1, 1, -1, width, height, depth * 0.5f);     // +z
  side(0, 1, -1, -1, width, height, depth * -0.5f);   // -z
  vertices.Finish();
  uvs.Finish();
  triangles.Finish();
  if (normalsKnown)
    normals.Finish();
  else
    arrays.normals.clear();
  // Every index names a vertex of its own side, so the mesh need not search them.
  mesh.AdoptArrays(std::move(arrays), bounds.bounds());
  if (!normalsKnown) mesh.RecalculateNormals();
}

void MeshExtensions::BuildBoxSide(meshgen::InPlaceList<Vector3>& vertices, meshgen::InPlaceList<Vector2>& uvs,
                                  meshgen::InPlaceList<int>& triangles, meshgen::GridBoundsFold& bounds, int u,
                                  int v, int udir, int vdir, float width, float height, float depth,
                                  int widthSegments, int heightSegments, int depthSegments) {
  const int offset0 = static_cast<int>(vertices.size());
  const meshgen::GridLayout grid = BoxSideLayout(u, v, widthSegments, heightSegments, depthSegments);
  const int gridX = grid.columns, gridY = grid.rows;
  const int gx1 = gridX + 1;

  // Every row repeats the same column values and every column the same row values: compute them once
  // (the same operations, so the same bits).
  const std::vector<float> across = GridCoordinates(gridX, width, udir);
  const std::vector<float> down = GridCoordinates(gridY, height, vdir);
  const std::vector<float> acrossUV = GridTextureCoordinates(gridX);
  const std::vector<float> downUV = GridTextureCoordinates(gridY);
  bounds.AddGrid(across, down, u, v, grid.w, depth);

  SideVertexWriterFor(u, v)(vertices.Extend(across.size() * down.size()), across, down, depth);
  Vector2* uv = uvs.Extend(across.size() * down.size());
  for (const float rowValue : downUV)
    for (const float columnValue : acrossUV) *uv++ = {columnValue, rowValue};

  const auto cells = static_cast<std::size_t>(std::max(0, gridX)) * static_cast<std::size_t>(std::max(0, gridY));
  int* index = triangles.Extend(6 * cells);
  for (int iy = 0; iy < gridY; ++iy) index = meshgen::WriteBoxCellRow(index, gridX, offset0 + iy * gx1, gx1);
}
