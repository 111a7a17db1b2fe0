#include "game/control/RigidbodyInteraction.h"

#include "engine/physics/Rigidbody.h"

namespace {

// Moving more steeply down than this is standing on the body, not pushing it.
constexpr float kSteepestPush = -0.3f;

}  // namespace

void RigidbodyInteraction::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  engine::Rigidbody* body = hit.rigidbody;
  if (!body || body->isKinematic || hit.moveDirection.y < kSteepestPush) return;
  body->SetVelocity(engine::Vector3(hit.moveDirection.x, 0.0f, hit.moveDirection.z) * static_cast<float>(pushPower));
}
