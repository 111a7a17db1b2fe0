#include "game/control/FollowCamera.h"

#include <cmath>

#include "engine/runtime/Time.h"
#include "game/core/GameManager.h"

using engine::Vector3;

namespace {

// Exponential smoothing independent of the frame rate.
float Follow(float current, float goal, float lag, float dt) {
  if (lag <= 0.0f) return goal;
  return goal + (current - goal) * std::exp(-dt / lag);
}

}  // namespace

void FollowCamera::OnEnable() {
  events.Subscribe(GameManager::OnPrepareLevel, this, &FollowCamera::Snap);
  Snap();
}

void FollowCamera::OnDisable() { events.Clear(); }

void FollowCamera::Snap() {
  if (!target) return;
  followed = target->position();
  Place();
}

void FollowCamera::LateUpdate() {
  if (!target) return;
  const Vector3 p = target->position();
  const float dt = engine::Time::deltaTime();
  followed = {Follow(followed.x, p.x, sideLag, dt), Follow(followed.y, p.y, heightLag, dt), p.z};
  Place();
}

void FollowCamera::Place() {
  const Vector3 base{followed.x * sideFollow, followed.y, followed.z};
  transform()->SetPosition(base + offset);
  transform()->LookAt(base + Vector3(0.0f, lookHeight, lookAhead));
}
