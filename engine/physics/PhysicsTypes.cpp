/*
 * Builds a table that pairs text names with C++ types and pointers to their data members, so that
 * code knowing only a name can reach the member. Each Register call opens the entry for one
 * component type, and the Field calls chained to it add that type's members. Only plain settings
 * are listed; the Bullet-side state of a component is made when it is added to PhysicsWorld.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// The strings are separate from the C++ identifiers: renaming a member breaks the build at its
// pointer but leaves its string as it was, so existing names can be kept.
void RegisterPhysicsTypes() {
  // The reference matters: plain auto would fill a local copy that is lost on return.
  auto& registry = TypeRegistry::Get();
  // PhysicsWorld applies both drags itself, as a divisor before each step and only above zero:
  // drag 2 with a 0.02 s step divides the linear velocity of an awake, non-kinematic body by 1.04.
  registry.Register<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints)
      .Field("friction", &Rigidbody::friction);
  registry.Register<BoxCollider>("BoxCollider")
      .Field("isTrigger", &BoxCollider::isTrigger)
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);
  registry.Register<SphereCollider>("SphereCollider")
      .Field("isTrigger", &SphereCollider::isTrigger)
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
  registry.Register<CapsuleCollider>("CapsuleCollider")
      .Field("isTrigger", &CapsuleCollider::isTrigger)
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
  registry.Register<MeshCollider>("MeshCollider")
      .Field("isTrigger", &MeshCollider::isTrigger)
      .Field("convex", &MeshCollider::convex);
  // A joint spans two bodies, and PhysicsWorld drops its constraint when either one is removed.
  registry.Register<CharacterJoint>("CharacterJoint")
      .Field("connectedBody", &CharacterJoint::connectedBody)
      .Field("anchor", &CharacterJoint::anchor)
      .Field("axis", &CharacterJoint::axis)
      .Field("swingAxis", &CharacterJoint::swingAxis)
      .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
      .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
      .Field("swing1Limit", &CharacterJoint::swing1Limit)
      .Field("swing2Limit", &CharacterJoint::swing2Limit)
      .Field("enableCollision", &CharacterJoint::enableCollision);
  registry.Register<CharacterController>("CharacterController")
      .Field("center", &CharacterController::center)
      .Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth)
      .Field("minMoveDistance", &CharacterController::minMoveDistance);
}

}  // namespace engine
