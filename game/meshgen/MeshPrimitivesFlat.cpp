// The flat primitives (plane, circle, ring) and the box.
#include <cmath>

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

void MeshExtensions::CreateBox(Mesh& mesh, float width, float height, float depth, int widthSegments,
                               int heightSegments, int depthSegments) {
  meshgen::BeginMesh(mesh, "Box");
  const std::int64_t ws = widthSegments, hs = heightSegments, ds = depthSegments;
  MeshLists lists;
  lists.Reserve(2 * (Steps(depthSegments) * Steps(heightSegments) + Steps(widthSegments) * Steps(depthSegments) +
                     Steps(widthSegments) * Steps(heightSegments)),
                12 * (std::max<std::int64_t>(0, ds) * std::max<std::int64_t>(0, hs) +
                      std::max<std::int64_t>(0, ws) * std::max<std::int64_t>(0, ds) +
                      std::max<std::int64_t>(0, ws) * std::max<std::int64_t>(0, hs)));
  auto side = [&](int u, int v, int udir, int vdir, float sideWidth, float sideHeight, float offset) {
    BuildBoxSide(lists.vertices, lists.uvs, lists.triangles, u, v, udir, vdir, sideWidth, sideHeight, offset,
                 widthSegments, heightSegments, depthSegments);
  };
  side(2, 1, -1, -1, depth, height, width * 0.5f);    // +x
  side(2, 1, 1, -1, depth, height, width * -0.5f);    // -x
  side(0, 2, 1, 1, width, depth, height * 0.5f);      // +y
  side(0, 2, 1, -1, width, depth, height * -0.5f);    // -y
  side(0, 1, 1, -1, width, height, depth * 0.5f);     // +z
  side(0, 1, -1, -1, width, height, depth * -0.5f);   // -z
  meshgen::AssignLists(mesh, std::move(lists));
}

void MeshExtensions::BuildBoxSide(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs,
                                  std::vector<int>& triangles, int u, int v, int udir, int vdir, float width,
                                  float height, float depth, int widthSegments, int heightSegments,
                                  int depthSegments) {
  const int offset0 = static_cast<int>(vertices.size());
  int w = 2, gridX = widthSegments, gridY = heightSegments;
  const int pair = (1 << u) | (1 << v);
  if (pair == 0b101) {
    w = 1;
    gridY = depthSegments;
  } else if (pair == 0b110) {
    w = 0;
    gridX = depthSegments;
  }
  const int gx1 = gridX + 1;
  const float widthHalf = width * 0.5f, heightHalf = height * 0.5f;
  const float segW = width / static_cast<float>(gridX), segH = height / static_cast<float>(gridY);

  // Every row repeats the same column values: compute them once (the same operations, so the same bits).
  std::vector<float> across, acrossUV;
  across.reserve(static_cast<std::size_t>(Steps(gridX)));
  acrossUV.reserve(static_cast<std::size_t>(Steps(gridX)));
  for (int ix = 0; ix <= gridX; ++ix) {
    across.push_back((segW * static_cast<float>(ix) - widthHalf) * static_cast<float>(udir));
    acrossUV.push_back(1.0f - Ratio(ix, gridX));
  }
  // The box is the largest mesh the game builds: grow each list once, then write through pointers,
  // which keeps the loops free of per-element capacity checks.
  const std::size_t firstVertex = vertices.size(), firstIndex = triangles.size();
  vertices.resize(firstVertex + static_cast<std::size_t>(Steps(gridX) * Steps(gridY)));
  uvs.resize(vertices.size());
  triangles.resize(firstIndex + static_cast<std::size_t>(6 * Steps(gridX - 1) * Steps(gridY - 1)));
  Vector3* position = vertices.data() + firstVertex;
  Vector2* uv = uvs.data() + firstVertex;
  for (int iy = 0; iy <= gridY; ++iy) {
    Vector3 row;
    row[v] = (segH * static_cast<float>(iy) - heightHalf) * static_cast<float>(vdir);
    row[w] = depth;
    const float uvV = 1.0f - Ratio(iy, gridY);
    for (std::size_t ix = 0; ix < across.size(); ++ix) {
      row[u] = across[ix];
      *position++ = row;
      *uv++ = {acrossUV[ix], uvV};
    }
  }
  int* index = triangles.data() + firstIndex;
  for (int iy = 0; iy < gridY; ++iy)
    for (int ix = 0; ix < gridX; ++ix) {
      const int a = offset0 + ix + gx1 * iy, b = offset0 + ix + gx1 * (iy + 1);
      const int c = offset0 + (ix + 1) + gx1 * (iy + 1), d = offset0 + (ix + 1) + gx1 * iy;
      index[0] = a;
      index[1] = b;
      index[2] = d;
      index[3] = b;
      index[4] = c;
      index[5] = d;
      index += 6;
    }
}
