/*
 * Build checks the fields, then the steps call one another: MakingVertices places the rings,
 * MakingNormals adds placeholder normals, and MakingTrianges writes the indices and hands over the
 * mesh. They share the mesh, the vertex count and the index lists, so the order is fixed. Vertex k
 * of ring r has index r * iter + k, and the two cap centres follow after all the rings.
 */
#include "game/meshgen/CylinderGenerate.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "game/meshgen/MeshLists.h"

using engine::Vector3;

void CylinderGenerate::Start() { Build(); }

void CylinderGenerate::OnValidate() { Build(); }

void CylinderGenerate::Build() {
  // Fewer rings or ring vertices leave the index layout pointing outside the vertices.
  const std::int64_t indexCount = 6 * std::int64_t{iter} * (std::int64_t{leng} - 1) + 3 + 6 * std::int64_t{iter};
  // The count is computed in 64 bits so that large fields cannot wrap past the check. For iter 16
  // and leng 2 it is 96 + 3 + 96 = 195. A refused build leaves the previous mesh in place.
  if (iter < 1 || leng < 2 || indexCount > INT_MAX || !mf) {
    engine::Log::Error("CylinderGenerate on \"" + gameObject()->name + "\": needs iter >= 1, leng >= 2 and mf set (iter " +
                       std::to_string(iter) + ", leng " + std::to_string(leng) + ", mf " +
                       (mf ? "set" : "missing") + "); nothing built");
    return;
  }
  MakingVertices(1, iter, leng, 0.5f, 0.0f);
}

void CylinderGenerate::MakingVertices(int radius, int iterations, int lenggth, float gap, float /*noise*/) {
  const int I = iterations, L = lenggth;
  // A fresh object, so a mesh handed out by an earlier build keeps its data.
  mesh = std::make_shared<engine::Mesh>();
  vertices.assign(static_cast<std::size_t>(I * L + 2), Vector3::zero());
  num = 0;
  vertices[I * L] = Vector3(0.0f, 0.0f, 0.0f);
  float z = 0.0f;
  for (int r = 0; r < L; ++r) {
    for (int k = 0; k < I; ++k) {
      const float angle = (meshgen::Ratio(k, I) * meshgen::kPi) * 2.0f;
      vertices[r * I + k] =
          Vector3(std::sin(angle) * static_cast<float>(radius), std::cos(angle) * static_cast<float>(radius), z);
      ++num;
    }
    z = z + gap;
  }
  // The far cap's centre takes its z from the last ring, 0.5 for two rings.
  vertices[I * L + 1] = Vector3(0.0f, 0.0f, vertices[I * L - 1].z);
  engine::Log::Info("Vertices: " + std::to_string(num));
  mesh->SetVertices(vertices);
  MakingNormals();
}

void CylinderGenerate::MakingNormals() {
  // Placeholders until the triangles exist; MakingTrianges replaces them.
  std::vector<Vector3> normals(static_cast<std::size_t>(num + 2), Vector3::zero());
  for (int i = 0; i < num; ++i) normals[i] = Vector3(0.0f, 0.0f, 1.0f);
  mesh->SetNormals(std::move(normals));
  MakingTrianges();
}

void CylinderGenerate::MakingTrianges() {
  const int I = iter, L = leng, V = I * L + 2;
  const int sideSlots = I * (L - 1);
  // The neighbour on the same ring; with I = 16, 15 wraps to 0 and 31 to 16.
  const auto next = [I](int m) { return (m + 1) % I == 0 ? m + 1 - I : m + 1; };

  tris.assign(static_cast<std::size_t>(6 * sideSlots + 3), 0);
  int slot = 0;
  const auto put = [this, &slot](int a, int b, int c) {
    tris[3 * slot] = a;
    tris[3 * slot + 1] = b;
    tris[3 * slot + 2] = c;
    ++slot;
  };
  for (int m = 0; m < sideSlots; ++m) put(m, next(m), m + I);
  for (int a = 1; a < sideSlots; ++a) put(a % I != 0 ? a - 1 + I : a - 1 + 2 * I, a, a + I);
  ++slot;  // this slot stays (0, 0, 0)
  put(0, 2 * I - 1, I);

  firstplane.clear();
  firstplane.reserve(static_cast<std::size_t>(6 * I));
  // V - 2 and V - 1 are the cap centres that MakingVertices stored after the rings.
  for (int m = 0; m < I; ++m) firstplane.insert(firstplane.end(), {m, m + 1 == I ? 0 : m + 1, V - 2});
  const int lastRing = (L - 1) * I;
  for (int k = 0; k < I - 1; ++k) firstplane.insert(firstplane.end(), {lastRing + k, lastRing + k + 1, V - 1});
  firstplane.insert(firstplane.end(), {lastRing, V - 3, V - 1});  // closes the fan on the ring's first vertex

  FinalTri = tris;
  FinalTri.insert(FinalTri.end(), firstplane.begin(), firstplane.end());
  mesh->SetTriangles(FinalTri);
  mesh->Optimize();
  mesh->RecalculateNormals();
  std::vector<Vector3> normals = mesh->normals();
  for (Vector3& n : normals) n = n * -1.0f;
  mf->sharedMesh = mesh;
  mf->sharedMesh->SetNormals(std::move(normals));
}
