/*
 * Passes a component's physics calls on to the Bullet body in state_. While state_ is null,
 * velocities read as zero, the pose comes from the transform, and forces and moves are dropped.
 * Velocity and force calls change the body at once, whereas MovePosition and MoveRotation only
 * record a target in the state. SetPosition and SetRotation write the transform first, then have
 * PhysicsWorld teleport the body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"

namespace engine {

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

Rigidbody::Rigidbody(const Rigidbody&) = default;

void Rigidbody::OnEnable() { world()->System<PhysicsWorld>().Add(this); }

void Rigidbody::OnDisable() {
  // The lookup may find no physics world, in which case there is nothing to leave.
  if (auto* physics = world()->FindSystem<PhysicsWorld>()) physics->Remove(this);
}

Vector3 Rigidbody::velocity() const { return state_ ? FromBullet(state_->body->getLinearVelocity()) : Vector3::zero(); }

void Rigidbody::SetVelocity(Vector3 v) {
  if (!state_ || state_->kinematic) return;
  // A sleeping body would silently keep its zero velocity.
  state_->body->activate(true);
  state_->body->setLinearVelocity(ToBullet(v));
}

Vector3 Rigidbody::angularVelocity() const {
  return state_ ? FromBullet(state_->body->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (!state_ || state_->kinematic) return;
  state_->body->activate(true);
  state_->body->setAngularVelocity(ToBullet(w));
}

Vector3 Rigidbody::position() const {
  if (!state_) return transform()->position();
  // A pending target counts as the current position, so relative moves add up: from x = 0, two
  // calls of MovePosition(position() + 1 on x) before a step aim at x = 2.
  if (state_->moving) return state_->moveTarget;
  return FromBullet(state_->body->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::rotation() const {
  if (!state_) return transform()->rotation();
  if (state_->turning) return state_->turnTarget;
  return FromBullet(state_->body->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(Vector3 p) {
  transform()->SetPosition(p);
  if (state_) world()->System<PhysicsWorld>().Teleport(*this, p, transform()->rotation());
}

void Rigidbody::SetRotation(Quaternion q) {
  transform()->SetRotation(q);
  if (state_) world()->System<PhysicsWorld>().Teleport(*this, transform()->position(), q);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!state_ || state_->kinematic) return;
  // Every mode becomes a velocity change: the same arithmetic whatever Bullet's mass bookkeeping.
  float dt = Time::fixedDeltaTime();
  // The floor on mass keeps a zero or negative mass from dividing by zero or reversing the push.
  float inverseMass = 1.0f / Mathf::Max(mass, 1e-4f);
  // With mass 2, dt 0.02 and a force of 10, Force adds 0.1 to the velocity, Acceleration 0.2,
  // Impulse 5 and VelocityChange 10.
  Vector3 dv = mode == ForceMode::Force          ? force * (inverseMass * dt)
               : mode == ForceMode::Acceleration ? force * dt
               : mode == ForceMode::Impulse      ? force * inverseMass
                                                 : force;
  btRigidBody& rb = *state_->body;
  rb.activate(true);
  // The linear factor multiplies per axis, so an axis whose factor is 0 gains no speed.
  rb.setLinearVelocity(rb.getLinearVelocity() + ToBullet(dv) * rb.getLinearFactor());
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!state_ || state_->kinematic) return;
  btRigidBody& rb = *state_->body;
  float dt = Time::fixedDeltaTime();
  btVector3 t = ToBullet(torque);
  // The inverse inertia tensor takes the place of 1 / mass; the two modes that ignore mass skip
  // it.
  btVector3 dw = mode == ForceMode::Force          ? rb.getInvInertiaTensorWorld() * t * dt
                 : mode == ForceMode::Acceleration ? t * dt
                 : mode == ForceMode::Impulse      ? rb.getInvInertiaTensorWorld() * t
                                                   : t;
  rb.activate(true);
  rb.setAngularVelocity(rb.getAngularVelocity() + dw * rb.getAngularFactor());
}

void Rigidbody::MovePosition(Vector3 target) {
  if (!state_) return;
  state_->moving = true;
  state_->moveTarget = target;
  state_->body->activate(true);
}

void Rigidbody::MoveRotation(Quaternion target) {
  if (!state_) return;
  state_->turning = true;
  state_->turnTarget = target.normalized();
  state_->body->activate(true);
}

// Kinematic bodies and components without a body report awake.
bool Rigidbody::IsSleeping() const { return state_ && !state_->kinematic && !state_->body->isActive(); }

void Rigidbody::WakeUp() {
  if (state_) state_->body->activate(true);
}

void Rigidbody::Sleep() {
  if (!state_ || state_->kinematic) return;
  // Clearing both velocities first means a later wake-up does not resume the old motion.
  state_->body->setLinearVelocity(btVector3(0, 0, 0));
  state_->body->setAngularVelocity(btVector3(0, 0, 0));
  state_->body->setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
