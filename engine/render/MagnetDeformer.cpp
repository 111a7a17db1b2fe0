#include "engine/render/MagnetDeformer.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

MeshFilter* MagnetDeformer::FindTarget() {
  if (MeshFilter* filter = target.get()) return filter;
  return GetComponentInChildren<MeshFilter>(true);
}

void MagnetDeformer::LateUpdate() {
  if (update) Deform();
}

void MagnetDeformer::Deform() {
  MeshFilter* filter = FindTarget();
  if (!filter || !filter->sharedMesh) return;
  const bool fresh = filter->sharedMesh.get() != mesh_;
  if (fresh) {
    mesh_ = filter->mesh();
    rest_ = mesh_->vertices();
    restNormals_ = mesh_->normals();
  }

  const Transform* meshTransform = filter->transform();
  const Vector3 c = (center ? center.get() : transform())->position();
  if (!fresh && strength == lastStrength_ && falloff == lastFalloff_ && c == lastCenter_ &&
      meshTransform->changeStamp() == lastStamp_)
    return;
  lastStrength_ = strength;
  lastFalloff_ = falloff;
  lastCenter_ = c;
  lastStamp_ = meshTransform->changeStamp();

  if (strength <= 0.0f) {
    // The rest shape exactly, normals included, free of any round-off through world space.
    mesh_->SetVertices(rest_);
    if (!restNormals_.empty()) mesh_->SetNormals(restNormals_);
    return;
  }
  std::vector<Vector3> bent = rest_;
  for (Vector3& v : bent) {
    const Vector3 p = meshTransform->TransformPoint(v);
    const float share = Mathf::Clamp01(strength * std::exp(-falloff * Vector3::Distance(p, c)));
    if (share > 0.0f) v = meshTransform->InverseTransformPoint(p + (c - p) * share);
  }
  mesh_->SetVertices(std::move(bent));
  if (!restNormals_.empty()) mesh_->RecalculateNormals();
}

}  // namespace engine
