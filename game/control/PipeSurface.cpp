#include "game/control/PipeSurface.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "game/meshgen/MeshExtensions.h"

using engine::Vector3;

// How much of the full trough stands at `fromEnd` units inside the section: 0 at the ends, 1
// past the flare, eased at both sides so that the surface has no kink.
float PipeSurface::Depth(float fromEnd) const {
  if (flare <= 0.0f) return 1.0f;
  const float f = std::clamp(fromEnd / flare, 0.0f, 1.0f);
  return f * f * (3.0f - 2.0f * f);
}

void PipeSurface::Awake() {
  const int around = std::max(1, segments);
  const int along = std::max(1, rings);
  // The lathe turns its profile about z: a profile of points at (0, -radius, z) sweeps the trough.
  // Listed from the far end, so that the inside faces up toward the camera.
  std::vector<Vector3> profile;
  for (int i = along; i >= 0; --i) profile.push_back({0.0f, -radius, length * static_cast<float>(i) / along});
  auto mesh = std::make_shared<engine::Mesh>();
  constexpr float kDegToRad = 3.14159265358979f / 180.0f;
  MeshExtensions::CreateLathe(*mesh, profile, around, -0.5f * arc * kDegToRad, arc * kDegToRad);
  std::vector<Vector3> vertices = mesh->vertices();
  for (Vector3& v : vertices) {
    const float depth = Depth(std::min(v.z, length - v.z));
    v.y = (v.y + radius) * depth;
  }
  mesh->SetVertices(vertices);
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  mesh->name = "PipeSurface";
  if (auto* filter = GetComponent<engine::MeshFilter>()) filter->sharedMesh = mesh;
  if (engine::BoxCollider* box = zone.get()) {
    // Up to the rims and a little above, so a rider riding high on a wall is still inside.
    box->isTrigger = true;
    box->center = {0.0f, 0.5f * radius + 0.5f, 0.5f * length};
    box->size = {2.0f * radius + 0.4f, radius + 1.0f, length};
  }
  if (auto* collider = GetComponent<engine::MeshCollider>()) collider->SetTriangles(std::move(vertices), mesh->triangles());
}
