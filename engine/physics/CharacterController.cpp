/*
 * Forwards Move to the physics world and builds the controller's upright capsule.
 */
#include "engine/physics/CharacterController.h"

#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"

namespace engine {

CollisionFlags CharacterController::Move(Vector3 motion) {
  PhysicsWorld* physics = world()->FindSystem<PhysicsWorld>();
  // Without a physics world, or while disabled, the controller stays put and reports no touch.
  if (!physics || !isActiveAndEnabled()) {
    Log::Warning("Move called on the inactive CharacterController of \"" + gameObject()->name + "\"");
    return CollisionNone;
  }
  return physics->Move(*this, motion);
}

void CharacterController::BuildShape(ColliderState& state, Vector3 scale, bool /*onMovingBody*/) const {
  float r = Mathf::Abs(radius) * Mathf::Max(scale.x, scale.z);
  // Height 2 and radius 0.5 at unit scale leave a straight part of 1; a height shorter than both
  // caps leaves 0, a sphere.
  float straight = Mathf::Max(0.0f, Mathf::Abs(height) * scale.y - 2.0f * r);
  state.shape = std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace engine
