/*
 * Adds the collider to the physics world and removes it as the component is enabled and disabled,
 * and finds the body it belongs to.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

Collider::Collider() = default;
Collider::Collider(const Collider&) = default;
Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const {
  // The stored owner counts only once resolved; until then the physics world searches for it.
  if (state_ && state_->resolved) return state_->owner;
  return PhysicsWorld::FindOwner(*this);
}

void Collider::Refresh() {
  // Does nothing for a collider that is not resting or has no state.
  if (auto* physics = world()->FindSystem<PhysicsWorld>(); physics && state_ && state_->resting()) physics->Refresh(*this);
}

void Collider::OnEnable() { world()->System<PhysicsWorld>().Add(this); }

void Collider::OnDisable() {
  if (auto* physics = world()->FindSystem<PhysicsWorld>()) physics->Remove(this);
}

}  // namespace engine
