/*
 * Registers the joint with the physics world when enabled and removes it when disabled.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

// Defined here because the header only declares JointState, and deleting one needs the full type.
CharacterJoint::CharacterJoint() = default;
CharacterJoint::~CharacterJoint() = default;

CharacterJoint::CharacterJoint(const CharacterJoint&) = default;

void CharacterJoint::OnEnable() { world()->System<PhysicsWorld>().Add(this); }

void CharacterJoint::OnDisable() {
  if (auto* physics = world()->FindSystem<PhysicsWorld>()) physics->Remove(this);
}

}  // namespace engine
