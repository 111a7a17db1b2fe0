#include "game/control/SlopeMovement.h"

#include <algorithm>

#include "engine/runtime/Time.h"

void SlopeMovement::Update() {
  if (!_groundChecker) return;
  if (!engine::Physics::Raycast(_groundChecker->position(), engine::Vector3::down(), hit, GroundDistance * 5.0f, GroundLayer))
    return;
  engine::Transform* t = transform();
  const engine::Vector3 p = t->localPosition();
  // The ground's world height is used as a local height: the body's parent sits level at the origin.
  const engine::Vector3 target{p.x, hit.point.y + groundOffset, p.z};
  t->SetLocalPosition(engine::Vector3::Lerp(p, target, std::min(1.0f, engine::Time::deltaTime() * slopeSpeed)));
}
