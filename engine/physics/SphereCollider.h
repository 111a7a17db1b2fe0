// SphereCollider: a sphere around `center`; the largest axis of the world scale scales `radius`.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  Vector3 localCentre() const override { return center; }

 protected:
  ShapeKey shapeKey() const override { return {center.x, center.y, center.z, radius}; }
  void BuildShape(ColliderState& state, Vector3 scale, bool onMovingBody) const override;
};

}  // namespace engine
