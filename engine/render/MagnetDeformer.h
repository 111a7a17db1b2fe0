// MagnetDeformer: bends its own copy of a mesh by pulling every vertex toward a centre point,
// most strongly near the centre. Strength 0 leaves the mesh exactly as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/NotCopied.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

class MagnetDeformer : public Behaviour {
 public:
  /// The point vertices are pulled toward; empty means the deformer's own transform.
  Ref<Transform> center;
  /// Share of the way to the centre a vertex at the centre's distance 0 travels (clamped 0..1);
  /// it may exceed 1 to pull distant vertices harder.
  float strength = 0.0f;
  /// How quickly the pull fades with distance: the share is strength * exp(-falloff * distance).
  float falloff = 1.0f;
  /// Deform every frame; switched off, the mesh keeps its last shape.
  bool update = true;
  /// The mesh to bend; empty means the first MeshFilter on this object or below it.
  Ref<MeshFilter> target;

  /// Recomputes the bent vertices now (LateUpdate does this while `update` is on).
  void Deform();
  void LateUpdate();

 private:
  MeshFilter* FindTarget();

  // A copy has the settings and takes its own mesh copy when it first deforms.
  struct Bend {
    Mesh* mesh = nullptr;  // the filter's own copy, checked against the filter before every use
    std::vector<Vector3> rest;
    std::vector<Vector3> restNormals;
    // What the last deformation saw, so that an unchanged magnet costs nothing.
    float lastStrength = 0.0f;
    float lastFalloff = 0.0f;
    Vector3 lastCenter;
    uint64_t lastStamp = 0;
  };
  NotCopied<Bend> bend_;
};

}  // namespace engine
