// The Bullet side of the physics components, defined here so that their public headers stay
// free of Bullet. Owned by the components, built and torn down by PhysicsWorld.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"

namespace engine {

class CharacterJoint;
class Rigidbody;

enum class ProxyKind : uint8_t {
  Static,      // a collider without a body: its own object, teleported when its transform moves
  Body,        // a Rigidbody's compound of solid colliders
  Trigger,     // a trigger collider that rides on a body
  Controller,  // a CharacterController's capsule
};

/// What the user pointer of every Bullet object we create leads to.
struct Proxy {
  ProxyKind kind = ProxyKind::Static;
  Collider* collider = nullptr;  // null for Body: its colliders are BodyState::children
  Rigidbody* body = nullptr;     // Body and Trigger
  int layer = 0;

  bool moves() const { return kind != ProxyKind::Static; }
};

// Made and removed with every collider, body and joint that comes and goes: recycled storage.
struct ColliderState : RecycledObject {
  static constexpr std::size_t kNowhere = SIZE_MAX;

  uint32_t id = 0;  // creation order in this world; keys contact pairs
  std::size_t polledIndex = kNowhere;  // in PhysicsWorld's list checked at every sync
  std::size_t movedIndex = kNowhere;   // in its list of resting statics to look at again
  bool ownerStale = false;             // a body appeared above it
  Rigidbody* owner = nullptr;
  int childIndex = -1;  // in the owner's compound
  bool resolved = false;
  bool controller = false;
  bool trigger = false;  // as built
  Collider::ShapeKey builtKey{};
  Vector3 builtScale;
  uint64_t seenStamp = 0;
  btTransform offset = btTransform::getIdentity();  // shape pose in the owner body's frame

  std::unique_ptr<btCollisionShape> shape;
  // Triangle data a mesh shape points into.
  std::vector<btVector3> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;

  Proxy proxy;
  std::unique_ptr<btCollisionObject> object;  // Static, Trigger and Controller kinds

  /// A static in place: looked at again only when its transform moves or a body appears above.
  bool resting() const { return resolved && !owner && !controller; }
};

struct BodyState : RecycledObject {
  std::size_t listIndex = 0;  // in PhysicsWorld's body list
  Proxy proxy;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*, RecycledAllocator<Collider*>> children;  // parallel to the compound's children
  std::vector<Collider*, RecycledAllocator<Collider*>> triggers;  // trigger colliders riding on this body
  uint64_t seenStamp = 0;
  bool massDirty = true;
  bool hadSolids = false;
  bool applied = false;

  // Settings as applied to Bullet.
  float mass = -1.0f;
  bool kinematic = false;
  bool gravity = true;
  uint32_t constraints = 0;
  float friction = -1.0f;

  // Pending MovePosition / MoveRotation for the next step.
  bool moving = false, turning = false;
  Vector3 moveTarget;
  Quaternion turnTarget;
  btVector3 keptLinear, keptAngular;
  btVector3 moveVelocity;  // the part of a dynamic body's step velocity that makes the move

  Vector3 velocityBeforeStep;
  bool wasActive = false;
};

struct JointState : RecycledObject {
  std::unique_ptr<btConeTwistConstraint> constraint;
  Rigidbody* own = nullptr;        // the simulated body on the joint's object, as of `ownSeen`
  uint64_t ownSeen = UINT64_MAX;   // PhysicsWorld's count of bodies coming and going
  Rigidbody* body = nullptr;
  Rigidbody* connected = nullptr;
  std::array<float, 14> builtSettings{};
};

}  // namespace engine
