#include "game/control/StairClimb.h"

#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

using engine::Vector3;

void StairClimb::Awake() { rb = GetComponent<engine::Rigidbody>(); }

void StairClimb::FixedUpdate() {
  if (!rb || !stepRayLower || !stepRayUpper) return;
  engine::Transform* body = transform();
  // Ahead, then front right and front left; the rays keep their length whatever the direction's.
  const Vector3 directions[] = {Vector3::forward(), {1.5f, 0.0f, 1.0f}, {-1.5f, 0.0f, 1.0f}};
  for (const Vector3& local : directions) {
    const Vector3 direction = body->TransformDirection(local);
    if (!engine::Physics::Raycast(stepRayLower->transform()->position(), direction, maxDist, groundLayer)) continue;
    if (engine::Physics::Raycast(stepRayUpper->transform()->position(), direction, maxDist, groundLayer)) continue;
    // A step seen in several directions lifts the body once for each.
    rb->MovePosition(rb->position() + Vector3::up() * (stepHeight * engine::Time::deltaTime()));
  }
}
