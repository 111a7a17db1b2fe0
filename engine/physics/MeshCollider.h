// MeshCollider: a triangle mesh in local units, static (any shape) or convex (its hull, which
// moving bodies need). The game hands it vertex and index arrays; it keeps its own copy.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
 public:
  /// Use the convex hull of the vertices; required on non-kinematic bodies.
  bool convex = false;

  /// Three indices per triangle into `vertices`; a bad index is reported and the mesh refused.
  void SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 protected:
  ShapeKey shapeKey() const override { return {convex ? 1.0f : 0.0f, static_cast<float>(revision_)}; }
  void BuildShape(ColliderState& state, Vector3 scale, bool onMovingBody) const override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
  uint32_t revision_ = 0;
};

}  // namespace engine
