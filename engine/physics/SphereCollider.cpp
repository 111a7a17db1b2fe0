/*
 * Makes a Bullet sphere from the radius with its sign dropped: -0.5 at scale (1, 3, 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/PhysicsState.h"

namespace engine {

void SphereCollider::BuildShape(ColliderState& state, Vector3 scale, bool /*onMovingBody*/) const {
  float largest = Mathf::Max(scale.x, Mathf::Max(scale.y, scale.z));
  state.shape = std::make_unique<btSphereShape>(Mathf::Abs(radius) * largest);
}

}  // namespace engine
