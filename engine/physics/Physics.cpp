/*
 * Forwards static queries and settings to the current PhysicsWorld, which is looked up afresh on
 * each call. With no current world, queries find nothing, setters do nothing and getters return
 * fixed defaults. A setting made before a world exists is therefore dropped, not kept for later.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
  // The body's transform wins over the collider's, so a hit on a child part leads to the object
  // that moves as a whole.
  if (Rigidbody* body = rigidbody()) return body->transform();
  return collider ? collider->transform() : nullptr;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* physics = PhysicsWorld::Current();
  // PhysicsWorld fills in hit only when it returns true; after a miss the caller still has the
  // earlier values.
  return physics && physics->Raycast(origin, direction, maxDistance, mask, triggers, &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* physics = PhysicsWorld::Current();
  // The null hit asks for a plain yes or no, so the details of the hit are not written anywhere.
  return physics && physics->Raycast(origin, direction, maxDistance, mask, triggers, nullptr);
}

bool Physics::CheckSphere(Vector3 position, float radius, LayerMask mask, QueryTriggerInteraction triggers) {
  PhysicsWorld* physics = PhysicsWorld::Current();
  if (!physics) return false;
  std::vector<Collider*> found;
  // The true argument cuts the result to one collider, which is enough to tell whether anything
  // was found.
  physics->OverlapSphere(position, radius, mask, triggers, true, found);
  return !found.empty();
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->OverlapSphere(position, radius, mask, triggers, false, found);
  return found;
}

Vector3 Physics::gravity() {
  PhysicsWorld* physics = PhysicsWorld::Current();
  return physics ? physics->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(Vector3 g) {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->SetGravity(g);
}

bool Physics::queriesHitTriggers() {
  PhysicsWorld* physics = PhysicsWorld::Current();
  // Without a world this gives true, the same answer as the documented default.
  return !physics || physics->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->queriesHitTriggers = hit;
}

int Physics::defaultSolverIterations() {
  PhysicsWorld* physics = PhysicsWorld::Current();
  return physics ? physics->solverIterations() : 10;
}

void Physics::SetDefaultSolverIterations(int iterations) {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->SetSolverIterations(iterations);
}

int Physics::defaultSolverVelocityIterations() {
  PhysicsWorld* physics = PhysicsWorld::Current();
  return physics ? physics->solverVelocityIterations : 1;
}

void Physics::SetDefaultSolverVelocityIterations(int iterations) {
  // Counts below 1 are stored as 1, so both 0 and -3 become 1 and a step divided by this count
  // never meets a zero.
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->solverVelocityIterations = iterations < 1 ? 1 : iterations;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld* physics = PhysicsWorld::Current();
  // The world answers whether the layers collide, so the result is turned round here. Without a
  // world no pair counts as ignored.
  return physics && !physics->LayersCollide(layer1, layer2);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->SyncTransforms();
}

}  // namespace engine
