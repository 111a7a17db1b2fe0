// BoxCollider: an oriented box around `center`, `size` in local units; the world scale applies.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();
  Vector3 localCentre() const override { return center; }

 protected:
  ShapeKey shapeKey() const override { return {center.x, center.y, center.z, size.x, size.y, size.z}; }
  void BuildShape(ColliderState& state, Vector3 scale, bool onMovingBody) const override;
};

}  // namespace engine
