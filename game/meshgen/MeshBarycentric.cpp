// Corner markers for wireframe drawing, and the asset export stub.
#include <array>

#include "engine/runtime/Log.h"
#include "game/meshgen/MeshExtensions.h"

using engine::Mesh;
using engine::Vector4;

void MeshExtensions::AddBarycentricCoordinates(Mesh& mesh) {
  constexpr Vector4 kUnassigned{1.0f, 1.0f, 1.0f, 1.0f};
  constexpr std::array<Vector4, 3> kMarkers{Vector4{0.0f, 0.0f, 1.0f, 0.0f}, Vector4{0.0f, 1.0f, 0.0f, 0.0f},
                                            Vector4{1.0f, 0.0f, 0.0f, 0.0f}};  // Z, Y, X in the order given out
  const std::vector<int>& triangles = mesh.triangles();
  std::vector<Vector4> markers(mesh.vertices().size(), kUnassigned);

  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    std::array<Vector4, 3> corner{markers[triangles[t]], markers[triangles[t + 1]], markers[triangles[t + 2]]};
    // What is present and which corners are free is decided before this triangle changes anything.
    std::array<bool, 3> present{}, free{};
    for (int k = 0; k < 3; ++k) {
      free[k] = true;
      for (int m = 0; m < 3; ++m)
        if (corner[k] == kMarkers[m]) {
          present[m] = true;
          free[k] = false;
        }
    }
    for (int m = 0; m < 3; ++m) {
      if (present[m]) continue;
      for (int k = 0; k < 3; ++k)
        if (free[k]) {
          corner[k] = kMarkers[m];
          free[k] = false;
          break;
        }
    }
    if (corner[0] == corner[1] || corner[0] == corner[2] || corner[1] == corner[2]) engine::Log::Error("Error!");
    for (int k = 0; k < 3; ++k) markers[triangles[t + k]] = corner[k];
  }
  mesh.SetTangents(std::move(markers));
}

void MeshExtensions::CreateAsset(Mesh&) {}
