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
  const bool fresh = filter->sharedMesh.get() != bend_.mesh;
  if (fresh) {
    bend_.mesh = filter->mesh();
    bend_.rest = bend_.mesh->vertices();
    bend_.restNormals = bend_.mesh->normals();
  }

  const Transform* meshTransform = filter->transform();
  const Vector3 c = (center ? center.get() : transform())->position();
  if (!fresh && strength == bend_.lastStrength && falloff == bend_.lastFalloff && c == bend_.lastCenter &&
      meshTransform->changeStamp() == bend_.lastStamp)
    return;
  bend_.lastStrength = strength;
  bend_.lastFalloff = falloff;
  bend_.lastCenter = c;
  bend_.lastStamp = meshTransform->changeStamp();

  // Written over the mesh's own arrays, so a pull in progress allocates nothing frame to frame.
  MeshArrays arrays = bend_.mesh->ReleaseArrays();
  arrays.vertices.assign(bend_.rest.begin(), bend_.rest.end());
  if (strength <= 0.0f) {
    // The rest shape exactly, normals included, free of any round-off through world space.
    if (!bend_.restNormals.empty()) arrays.normals.assign(bend_.restNormals.begin(), bend_.restNormals.end());
    bend_.mesh->AdoptArrays(std::move(arrays));
    return;
  }
  // The mesh's transform is affine, so a pull of a share of the way to the centre in the world is
  // the same share of the way to the centre's local point: one transform per vertex, none back.
  const Matrix4x4& toWorld = meshTransform->localToWorldMatrix();
  const Vector3 localCentre = meshTransform->InverseTransformPoint(c);
  for (Vector3& v : arrays.vertices) {
    const float share = Mathf::Clamp01(strength * std::exp(-falloff * Vector3::Distance(toWorld.MultiplyPoint3x4(v), c)));
    if (share > 0.0f) v += (localCentre - v) * share;
  }
  bend_.mesh->AdoptArrays(std::move(arrays));
  if (!bend_.restNormals.empty()) bend_.mesh->RecalculateNormals();
}

}  // namespace engine
