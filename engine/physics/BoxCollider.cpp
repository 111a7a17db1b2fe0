/*
 * Builds the Bullet box for a collider, halving the scaled size because btBoxShape takes half
 * extents, and bases the collision margin on the thinnest half extent.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsState.h"
#include "engine/physics/ShapeMargin.h"

namespace engine {

void BoxCollider::BuildShape(ColliderState& state, Vector3 scale, bool /*onMovingBody*/) const {
  btVector3 half(Mathf::Abs(size.x) * scale.x, Mathf::Abs(size.y) * scale.y, Mathf::Abs(size.z) * scale.z);
  half *= 0.5f;
  auto box = std::make_unique<btBoxShape>(half);
  box->setMargin(ShapeMargin(half[half.minAxis()]));
  state.shape = std::move(box);
}

}  // namespace engine
