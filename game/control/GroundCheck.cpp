/*
 * Picks the transform that marks a body's feet and tests a sphere there; null feet count as not
 * grounded.
 */
#include "game/control/GroundCheck.h"

#include "engine/physics/Physics.h"

engine::Transform* FeetOf(engine::Transform* body) {
  return body->childCount() > 0 ? body->GetChild(0) : body;
}

bool IsOnGround(const engine::Transform* feet, float radius, engine::LayerMask ground) {
  return feet && engine::Physics::CheckSphere(feet->position(), radius, ground, engine::QueryTriggerInteraction::Ignore);
}
