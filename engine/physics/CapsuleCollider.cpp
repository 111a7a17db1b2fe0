/*
 * Turns a capsule's radius, height and axis into a Bullet capsule shape at the object's world
 * scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/PhysicsState.h"

namespace engine {

void CapsuleCollider::BuildShape(ColliderState& state, Vector3 scale, bool /*onMovingBody*/) const {
  // A direction outside 0 to 2 falls back to y.
  int axis = direction < 0 || direction > 2 ? 1 : direction;
  float across = axis == 0 ? Mathf::Max(scale.y, scale.z) : axis == 1 ? Mathf::Max(scale.x, scale.z)
                                                                       : Mathf::Max(scale.x, scale.y);
  // The caps stay round under uneven scale: with scales 2 and 3 across the axis, radius 0.5
  // becomes 1.5.
  float r = Mathf::Abs(radius) * across;
  // Our height includes both caps; Bullet's is the straight part between them.
  float straight = Mathf::Max(0.0f, Mathf::Abs(height) * scale[axis] - 2.0f * r);
  if (axis == 0) {
    state.shape = std::make_unique<btCapsuleShapeX>(r, straight);
  } else if (axis == 1) {
    state.shape = std::make_unique<btCapsuleShape>(r, straight);
  } else {
    state.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
  }
}

}  // namespace engine
