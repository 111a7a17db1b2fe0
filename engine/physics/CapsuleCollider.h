// CapsuleCollider: a capsule around `center` along local axis `direction` (0 x, 1 y, 2 z);
// `height` is the full length including both caps.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  Vector3 localCentre() const override { return center; }

 protected:
  ShapeKey shapeKey() const override {
    return {center.x, center.y, center.z, radius, height, static_cast<float>(direction)};
  }
  void BuildShape(ColliderState& state, Vector3 scale, bool onMovingBody) const override;
};

}  // namespace engine
