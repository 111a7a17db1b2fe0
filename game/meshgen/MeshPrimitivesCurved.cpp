// The curved primitives: cylinder, sphere, torus, torus knot and lathe.
#include <cmath>

#include "game/meshgen/MeshExtensions.h"
#include "game/meshgen/MeshLists.h"

using engine::Mesh;
using engine::Vector3;
using meshgen::kPi;
using meshgen::MeshLists;
using meshgen::Ratio;
using meshgen::Steps;

// Rows run from the top rim down. The caps are fans around added centre vertices and reuse the
// side's first and last rows, so RecalculateNormals blends side and cap faces along the rims.
void MeshExtensions::CreateCylinder(Mesh& mesh, float topRadius, float bottomRadius, float height,
                                    int radialSegments, int heightSegments, bool openEnded) {
  meshgen::BeginMesh(mesh, "Cylinder");
  const int R = radialSegments, H = heightSegments;
  const int columns = R + 1;  // side vertex of row i, column j: i * columns + j
  const float heightHalf = height * 0.5f;
  // Without a side row there is no rim for a cap to close.
  const bool topCap = topRadius > 0.0f && !openEnded && H >= 0;
  const bool bottomCap = bottomRadius > 0.0f && !openEnded && H >= 0;

  MeshLists lists;
  // Each side cell takes 6 indices and each cap slice 3; negative counts reserve nothing. R = 24,
  // H = 1 with both caps gives 2 * 25 + 2 = 52 vertices and 144 + 144 = 288 indices.
  lists.Reserve(Steps(H) * Steps(R) + (topCap ? 1 : 0) + (bottomCap ? 1 : 0),
                6 * Steps(R - 1) * Steps(H - 1) + 3 * Steps(R - 1) * ((topCap ? 1 : 0) + (bottomCap ? 1 : 0)));
  for (int i = 0; i <= H; ++i) {
    const float v = Ratio(i, H);
    const float r = (bottomRadius - topRadius) * v + topRadius;
    const float py = heightHalf - v * height;
    for (int j = 0; j <= R; ++j) {
      // Column R lies on column 0 up to rounding, yet needs vertices of its own: its texture
      // coordinate is 0 where column 0 has 1.
      const float u = Ratio(j, R);
      const float angle = (u * kPi) * 2.0f;
      lists.Add({r * std::sin(angle), py, r * std::cos(angle)}, {1.0f - u, 1.0f - v});
    }
  }
  for (int j = 0; j < R; ++j)
    for (int i = 0; i < H; ++i) {
      const int a = i * columns + j, b = (i + 1) * columns + j;
      const int c = (i + 1) * columns + j + 1, d = i * columns + j + 1;
      lists.AddTriangle(a, b, d);
      lists.AddTriangle(b, c, d);
    }
  if (topCap) {
    // Taken before Add, the size is the index the centre is about to get.
    const int centre = static_cast<int>(lists.vertices.size());
    lists.Add({0.0f, heightHalf, 0.0f}, {0.5f, 0.0f});
    for (int j = 0; j < R; ++j) lists.AddTriangle(j, j + 1, centre);
  }
  if (bottomCap) {
    const int centre = static_cast<int>(lists.vertices.size());
    const int rim = H * columns;
    lists.Add({0.0f, -heightHalf, 0.0f}, {0.5f, 1.0f});
    // The rim pair is in the opposite order to the top cap's, so that the two caps face opposite
    // ways.
    for (int j = 0; j < R; ++j) lists.AddTriangle(rim + j + 1, rim + j, centre);
  }
  meshgen::AssignLists(mesh, std::move(lists));
}

// The vertices form a full grid even at the poles, where a row's points coincide up to rounding
// but keep their own texture coordinates. Only the triangles are thinned out there.
void MeshExtensions::CreateSphere(Mesh& mesh, float radius, int widthSegments, int heightSegments, float phiStart,
                                  float phiLength, float thetaStart, float thetaLength) {
  meshgen::BeginMesh(mesh, "Sphere");
  const int W = widthSegments, H = heightSegments;
  const int columns = W + 1;
  MeshLists lists;
  lists.Reserve(Steps(H) * Steps(W), 6 * Steps(W - 1) * Steps(H - 1));
  for (int i = 0; i <= H; ++i) {
    const float v = Ratio(i, H);
    const float theta = v * thetaLength + thetaStart;
    for (int j = 0; j <= W; ++j) {
      const float u = Ratio(j, W);
      const float phi = u * phiLength + phiStart;
      lists.Add({-((std::cos(phi) * radius) * std::sin(theta)), std::cos(theta) * radius,
                 (std::sin(phi) * radius) * std::sin(theta)},
                {u, 1.0f - v});
    }
  }
  // A quad touching a pole row exactly at +-radius has collapsed to one triangle.
  const auto atPole = [&](int vertex) { return std::fabs(lists.vertices[vertex].y) == radius; };
  // Skipping collapsed triangles leaves the reserved index count an upper bound. A full sphere
  // with W = 4 and H = 3 reserves 72 but uses 12 for the top row, 24 for the middle and 12 for the
  // bottom, 48 in all.
  for (int i = 0; i < H; ++i)
    for (int j = 0; j < W; ++j) {
      const int a = i * columns + j + 1, b = i * columns + j;
      const int c = (i + 1) * columns + j, d = (i + 1) * columns + j + 1;
      if (atPole(a)) {
        lists.AddTriangle(a, c, d);
      } else if (atPole(c)) {
        lists.AddTriangle(a, b, c);
      } else {
        lists.AddTriangle(a, b, d);
        lists.AddTriangle(b, c, d);
      }
    }
  meshgen::AssignLists(mesh, std::move(lists));
}

void MeshExtensions::CreateTorus(Mesh& mesh, float radius, float tube, int radialSegments, int tubularSegments,
                                 float arc) {
  meshgen::BeginMesh(mesh, "Torus");
  const int RS = radialSegments, TS = tubularSegments;
  MeshLists lists;
  lists.Reserve(Steps(RS) * Steps(TS), 6 * Steps(RS - 1) * Steps(TS - 1));
  std::vector<Vector3> normals;
  normals.reserve(lists.vertices.capacity());
  for (int j = 0; j <= RS; ++j) {
    const float vf = Ratio(j, RS);
    const float va = (vf * kPi) * 2.0f;
    for (int i = 0; i <= TS; ++i) {
      const float uf = Ratio(i, TS);
      const float ua = uf * arc;
      // Distance of the vertex from the z axis: with radius 3 and tube 1 it is 4 at va = 0, the
      // outer edge, and 2 half a turn later.
      const float k = std::cos(va) * tube + radius;
      const Vector3 position(std::cos(ua) * k, std::sin(ua) * k, std::sin(va) * tube);
      lists.Add(position, {uf, vf});
      // The normal points from the tube's centre line to the vertex. It depends on no faces, so
      // the duplicated vertices where the tube closes agree up to rounding and show no crease.
      normals.push_back((position - Vector3(std::cos(ua) * radius, std::sin(ua) * radius, 0.0f)).normalized());
    }
  }
  // Counting starts at 1 because each cell reaches back to the previous row and column. With TS =
  // 2, the cell j = 1, i = 1 has a = 3, b = 0, c = 1, d = 4.
  for (int j = 1; j <= RS; ++j)
    for (int i = 1; i <= TS; ++i) {
      const int a = (TS + 1) * j + i - 1, b = (TS + 1) * (j - 1) + i - 1;
      const int c = (TS + 1) * (j - 1) + i, d = (TS + 1) * j + i;
      lists.AddTriangle(a, b, d);
      lists.AddTriangle(b, c, d);
    }
  // AssignLists is not used because it would either recompute the normals or set none.
  mesh.SetVertices(std::move(lists.vertices));
  mesh.SetNormals(std::move(normals));
  mesh.SetUV(std::move(lists.uvs));
  mesh.SetTriangles(std::move(lists.triangles));
}

void MeshExtensions::CreateTorusKnot(Mesh& mesh, float radius, float tube, int radialSegments,
                                     int tubularSegments) {
  CreateTorusKnot(mesh, radius, tube, radialSegments, tubularSegments, 2, 3, 1.0f);
}

Vector3 MeshExtensions::GetPos(float u, float in_q, float in_p, float radius, float heightScale) {
  const float qu = (in_q / in_p) * u;
  const float cs = (std::cos(qu) + 2.0f) * radius;
  return {std::cos(u) * (cs * 0.5f), (std::sin(u) * cs) * 0.5f, ((radius * heightScale) * std::sin(qu)) * 0.5f};
}

void MeshExtensions::CreateTorusKnot(Mesh& mesh, float radius, float tube, int radialSegments,
                                     int tubularSegments, int p, int q, float heightScale) {
  meshgen::BeginMesh(mesh, "TorusKnot");
  const int RS = radialSegments, TS = tubularSegments;
  MeshLists lists;
  if (RS >= 1) {
    lists.Reserve(std::int64_t{RS} * Steps(TS - 1), 6 * std::int64_t{RS} * Steps(TS - 1));
    const float fp = static_cast<float>(p), fq = static_cast<float>(q);
    for (int i = 0; i < RS; ++i) {
      const float u = ((Ratio(i, RS) * 2.0f) * fp) * kPi;
      const Vector3 p1 = GetPos(u, fq, fp, radius, heightScale);
      const Vector3 p2 = GetPos(u + 0.01f, fq, fp, radius, heightScale);
      const Vector3 tangent = p2 - p1;
      // The sum points roughly outwards from the origin. Crossing it with the tangent, then
      // crossing that result with the tangent again, leaves an n perpendicular to both; lengths
      // matter only afterwards, hence the late normalising.
      Vector3 n = p2 + p1;
      Vector3 bitangent = Vector3::Cross(tangent, n);
      n = Vector3::Cross(bitangent, tangent);
      bitangent.Normalize();
      n.Normalize();
      for (int j = 0; j < TS; ++j) {
        const float va = (Ratio(j, TS) * 2.0f) * kPi;
        const float cx = -(std::cos(va) * tube), cy = std::sin(va) * tube;
        lists.Add({(p1.x + cx * n.x) + cy * bitangent.x, (p1.y + cx * n.y) + cy * bitangent.y,
                   (p1.z + cx * n.z) + cy * bitangent.z},
                  {Ratio(i, RS), Ratio(j, TS)});
      }
    }
    // The tube closes on itself in both directions: the last row and column wrap to the first.
    for (int i = 0; i < RS; ++i) {
      const int ip = i + 1 == RS ? 0 : i + 1;
      for (int j = 0; j < TS; ++j) {
        const int jp = j == TS - 1 ? 0 : j + 1;
        // With RS = 64 and TS = 8, the last cell (i = 63, j = 7) wraps both ways: a = 511, b = 7,
        // c = 0, d = 504.
        const int a = i * TS + j, b = ip * TS + j, c = ip * TS + jp, d = i * TS + jp;
        lists.AddTriangle(a, b, d);
        lists.AddTriangle(b, c, d);
      }
    }
  }
  meshgen::AssignLists(mesh, std::move(lists), /*recalculateNormals=*/false);
}

void MeshExtensions::CreateLathe(Mesh& mesh, std::span<const Vector3> points, int segments, float phiStart,
                                 float phiLength) {
  meshgen::BeginMesh(mesh, "Lathe");
  const int np = static_cast<int>(points.size());
  const float step = 1.0f / static_cast<float>(segments);
  MeshLists lists;
  // Steps(np - 2) is the number of profile edges, np - 1, or none for fewer than two points, which
  // therefore yield no triangles.
  lists.Reserve(Steps(segments) * np, 6 * Steps(segments - 1) * Steps(np - 2));
  for (int i = 0; i <= segments; ++i) {
    const float phi = (step * static_cast<float>(i)) * phiLength + phiStart;
    const float c = std::cos(phi), s = std::sin(phi);
    for (int j = 0; j < np; ++j) {
      const Vector3& pt = points[static_cast<std::size_t>(j)];
      // Turns the point's x and y by phi and keeps z: (1, 0, 2) at a quarter turn becomes (0, 1,
      // 2).
      lists.Add({c * pt.x - s * pt.y, s * pt.x + c * pt.y, pt.z},
                {step * static_cast<float>(i), step * static_cast<float>(j)});
    }
  }
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < np - 1; ++j) {
      // Vertices are stored one whole profile after another, so + 1 moves along the profile and +
      // np to the next turn. With np = 3, i = 1, j = 0: a = 3, b = 6, c = 7, d = 4.
      const int a = i * np + j, b = (i + 1) * np + j, c = b + 1, d = a + 1;
      lists.AddTriangle(a, b, d);
      lists.AddTriangle(b, c, d);
    }
  meshgen::AssignLists(mesh, std::move(lists));
}
