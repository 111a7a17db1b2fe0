// PhysicsWorld: the per-World physics service (world.System<PhysicsWorld>()). Owns the Bullet
// world, mirrors colliders, bodies and joints into it, runs one Bullet step per fixed step and
// dispatches the trigger and collision calls after it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldSystem.h"

class btCollisionObject;
class btRigidBody;

namespace engine {

class CharacterJoint;
class Collider;
class Rigidbody;
class World;
struct BulletWorld;
struct ColliderState;
struct Proxy;

class PhysicsWorld final : public WorldSystem, private TransformWatcher {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The current World's physics, created on first use; null without a World.
  static PhysicsWorld* Current();

  /// Scene → Bullet, one Bullet step of dt seconds, Bullet → scene, then the calls.
  void FixedStep(float dt) override;

  // Settings.
  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 g);
  bool queriesHitTriggers = true;
  int solverIterations() const;
  void SetSolverIterations(int iterations);
  int solverVelocityIterations = 1;
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool LayersCollide(int layer1, int layer2) const;

  // Queries; each first brings Bullet up to date with the scene.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
               QueryTriggerInteraction triggers, RaycastHit* hit);
  /// Colliders overlapping the sphere, in creation order; stops at the first when `firstOnly`.
  void OverlapSphere(Vector3 centre, float radius, LayerMask mask, QueryTriggerInteraction triggers,
                     bool firstOnly, std::vector<Collider*>& out);
  void SyncTransforms() { Sync(); }

  std::size_t bodyCount() const { return bodies_.size(); }
  std::size_t colliderCount() const { return colliderCount_; }
  std::size_t touchingPairCount() const { return contacts_.pairCount(); }

  // Used by the physics components.
  /// The nearest enabled Rigidbody at or above the collider's object.
  static Rigidbody* FindOwner(const Collider& collider);
  /// The collider behind a Bullet object; `childIndex` picks the part of a body's compound.
  static Collider* ColliderAt(const Proxy& proxy, int childIndex);
  static const ColliderState* StateOf(const Collider& collider);
  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Refresh(Collider& collider) { LookAgain(collider); }
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);
  void Add(CharacterJoint* joint);
  void Remove(CharacterJoint* joint);
  void ApplyBodySettings(Rigidbody& body);
  void Teleport(Rigidbody& body, Vector3 position, Quaternion rotation);
  CollisionFlags Move(CharacterController& controller, Vector3 motion);
  /// The fixed step length, for MovePosition's velocity.
  float stepLength() const;

 private:
  struct SweepHit;

  void Sync();
  void SyncPolled();
  void SyncMoved();
  void TransformMoved(Transform& moved) override;
  void LookAgain(Collider& collider);
  void FindOwnersBelow(const Transform& top);
  void StopWatchingIfLast(Collider& collider);
  void SyncBody(Rigidbody& body);
  void SyncCollider(Collider& collider);
  void SyncJoint(CharacterJoint& joint);
  void Attach(Collider& collider, Rigidbody* owner);
  void Detach(Collider& collider);
  void PlaceStatic(Collider& collider);
  void RefreshMass(Rigidbody& body);
  void DropJointsOf(const Rigidbody& body);
  void KeepRoomForSteps();
  void WakeAround(const btCollisionObject& object);
  void BeforeStep(float dt);
  void AfterStep(float dt);

  bool Sweep(const CharacterController& controller, Vector3 from, Vector3 motion, SweepHit& hit) const;
  Vector3 SlideMove(CharacterController& controller, Vector3 position, Vector3 motion, Vector3 moveDirection,
                    float& moved, uint32_t& flags, bool across);
  Vector3 PushOut(CharacterController& controller, Vector3 position);

  World& world_;
  std::unique_ptr<BulletWorld> bt_;
  ContactTracker contacts_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<uint32_t, 32> layerMatrix_;
  uint32_t nextColliderId_ = 1;
  bool resolveAll_ = false;
  // A collider's body changes only when bodies come or go or something is parented anew: moves
  // alone need no search for it.
  uint64_t parentingSeen_ = 0;
  bool reparented_ = true;
  uint64_t bodyChanges_ = 0;

  std::size_t colliderCount_ = 0;
  // Colliders that may change from one step to the next (new ones, parts of bodies, controllers),
  // in the order they entered; null where one left. Resting statics are not here, so a level's
  // worth of them costs a step nothing until one moves.
  std::vector<Collider*> polled_;
  std::vector<Collider*> moved_;  // resting statics to look at again; null where one left
  // Statics that entered Bullet in this sync, and since the broadphase was last settled.
  std::size_t arrivedResting_ = 0, unsettledResting_ = 0;
  std::vector<Rigidbody*> bodies_;
  std::vector<CharacterJoint*> joints_;
  std::vector<Rigidbody*> writeOrder_;
  std::vector<ControllerColliderHit> hits_;
};

}  // namespace engine
