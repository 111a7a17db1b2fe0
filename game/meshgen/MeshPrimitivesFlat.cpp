// The flat primitives (plane, circle, ring) and the box.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/meshgen/GridBounds.h"
#include "game/meshgen/GridNormal.h"
#include "game/meshgen/MeshExtensions.h"
#include "game/meshgen/MeshLists.h"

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

// p[axis] = value on a copy, picking the component as operator[] does but without taking its address,
// which would keep p in memory and stall every reload on the store just made.
Vector3 WithComponent(Vector3 p, int axis, float value) {
  return {axis == 0 ? value : p.x, axis == 1 ? value : p.y, axis != 0 && axis != 1 ? value : p.z};
}

// p[axis] = value for every p, the component picked once rather than per entry.
void SetComponentOfAll(std::vector<Vector3>& points, int axis, float value) {
  float Vector3::*const component = axis == 0 ? &Vector3::x : axis == 1 ? &Vector3::y : &Vector3::z;
  for (Vector3& p : points) p.*component = value;
}

// Appends in block copies: a fill from one value the list might alias reloads it before every store.
void AppendCopies(std::vector<Vector3>& list, std::size_t count, Vector3 value) {
  std::array<Vector3, 64> block;
  block.fill(value);
  while (count > 0) {
    const std::size_t n = std::min(count, block.size());
    list.insert(list.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
    count -= n;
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
  meshgen::BeginMesh(mesh, "Box");
  // The lists are the mesh's own arrays: rebuilding a box writes into the memory of the last one.
  engine::MeshArrays lists = mesh.ReleaseArrays();
  const std::int64_t ws = widthSegments, hs = heightSegments, ds = depthSegments;
  const auto vertexCount = static_cast<std::size_t>(
      2 * (Steps(depthSegments) * Steps(heightSegments) + Steps(widthSegments) * Steps(depthSegments) +
           Steps(widthSegments) * Steps(heightSegments)));
  lists.vertices.reserve(vertexCount);
  lists.uv.reserve(vertexCount);
  lists.normals.reserve(vertexCount);
  lists.triangles.reserve(static_cast<std::size_t>(
      12 * (std::max<std::int64_t>(0, ds) * std::max<std::int64_t>(0, hs) +
            std::max<std::int64_t>(0, ws) * std::max<std::int64_t>(0, ds) +
            std::max<std::int64_t>(0, ws) * std::max<std::int64_t>(0, hs))));

  // Sides share no vertices, so each side's recomputed normals depend on that side alone; where they
  // are provably one vector it is written directly instead of summing every face.
  bool normalsKnown = true;
  meshgen::GridBoundsFold bounds;
  auto side = [&](int u, int v, int udir, int vdir, float sideWidth, float sideHeight, float offset) {
    const std::size_t first = lists.vertices.size();
    BuildBoxSide(lists.vertices, lists.uv, lists.triangles, bounds, u, v, udir, vdir, sideWidth, sideHeight,
                 offset, widthSegments, heightSegments, depthSegments);
    if (!normalsKnown) return;
    const std::span<const Vector3> sideVertices(lists.vertices.data() + first, lists.vertices.size() - first);
    const auto normal = meshgen::UniformGridNormal(
        sideVertices, BoxSideLayout(u, v, widthSegments, heightSegments, depthSegments));
    if (!normal) {
      normalsKnown = false;
      return;
    }
    AppendCopies(lists.normals, sideVertices.size(), *normal);
  };
  side(2, 1, -1, -1, depth, height, width * 0.5f);    // +x
  side(2, 1, 1, -1, depth, height, width * -0.5f);    // -x
  side(0, 2, 1, 1, width, depth, height * 0.5f);      // +y
  side(0, 2, 1, -1, width, depth, height * -0.5f);    // -y
  side(0, 1, 1, -1, width, height, depth * 0.5f);     // +z
  side(0, 1, -1, -1, width, height, depth * -0.5f);   // -z
  if (!normalsKnown) lists.normals.clear();
  // Every index names a vertex of its own side, so the mesh need not search them.
  mesh.AdoptArrays(std::move(lists), bounds.bounds());
  if (!normalsKnown) mesh.RecalculateNormals();
}

void MeshExtensions::BuildBoxSide(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs,
                                  std::vector<int>& triangles, meshgen::GridBoundsFold& bounds, int u, int v,
                                  int udir, int vdir, float width, float height, float depth, int widthSegments,
                                  int heightSegments, int depthSegments) {
  const int offset0 = static_cast<int>(vertices.size());
  const meshgen::GridLayout grid = BoxSideLayout(u, v, widthSegments, heightSegments, depthSegments);
  const int w = grid.w, gridX = grid.columns, gridY = grid.rows;
  const int gx1 = gridX + 1;

  // Every row repeats the same column values and every column the same row values: compute them once
  // (the same operations, so the same bits).
  const std::vector<float> across = GridCoordinates(gridX, width, udir);
  const std::vector<float> down = GridCoordinates(gridY, height, vdir);
  const std::vector<float> acrossUV = GridTextureCoordinates(gridX);
  const std::vector<float> downUV = GridTextureCoordinates(gridY);
  bounds.AddGrid(across, down, u, v, w, depth);

  // Rows differ only in component v and the second texture coordinate: each is laid out in a small
  // buffer and appended whole, so the mesh's arrays are written once (a resize would zero them first).
  std::vector<Vector3> rowPositions;
  std::vector<Vector2> rowUVs;
  rowPositions.reserve(across.size());
  rowUVs.reserve(across.size());
  for (std::size_t ix = 0; ix < across.size(); ++ix) {
    rowPositions.push_back(WithComponent(WithComponent(Vector3(), w, depth), u, across[ix]));
    rowUVs.push_back({acrossUV[ix], 0.0f});
  }
  for (std::size_t iy = 0; iy < down.size(); ++iy) {
    SetComponentOfAll(rowPositions, v, down[iy]);
    for (Vector2& t : rowUVs) t.y = downUV[iy];
    vertices.insert(vertices.end(), rowPositions.begin(), rowPositions.end());
    uvs.insert(uvs.end(), rowUVs.begin(), rowUVs.end());
  }
  // A row of cells has the indices of the row above shifted by one row of vertices.
  std::vector<int> rowCells;
  rowCells.reserve(static_cast<std::size_t>(6 * std::max(0, gridX)));
  for (int ix = 0; ix < gridX; ++ix) {
    const int a = offset0 + ix, b = offset0 + ix + gx1;
    const int c = offset0 + (ix + 1) + gx1, d = offset0 + (ix + 1);
    rowCells.insert(rowCells.end(), {a, b, d, b, c, d});
  }
  for (int iy = 0; iy < gridY; ++iy) {
    triangles.insert(triangles.end(), rowCells.begin(), rowCells.end());
    for (int& index : rowCells) index += gx1;
  }
}
