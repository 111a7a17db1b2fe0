#include "engine/physics/CharacterJoint.h"

#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

CharacterJoint::CharacterJoint() = default;
CharacterJoint::~CharacterJoint() = default;

CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      swingAxis(other.swingAxis),
      lowTwistLimit(other.lowTwistLimit),
      highTwistLimit(other.highTwistLimit),
      swing1Limit(other.swing1Limit),
      swing2Limit(other.swing2Limit),
      enableCollision(other.enableCollision) {}

void CharacterJoint::OnEnable() { world()->System<PhysicsWorld>().Add(this); }

void CharacterJoint::OnDisable() {
  if (auto* physics = world()->FindSystem<PhysicsWorld>()) physics->Remove(this);
}

}  // namespace engine
