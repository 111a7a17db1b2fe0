#include "game/control/FollowCamera.h"

#include <algorithm>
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
  climb = ClimbNeeded();
  Place();
}

void FollowCamera::LateUpdate() {
  if (!target) return;
  const Vector3 p = target->position();
  const float dt = engine::Time::deltaTime();
  followed = {Follow(followed.x, p.x, sideLag, dt), Follow(followed.y, p.y, heightLag, dt), p.z};
  climb = Follow(climb, ClimbNeeded(), heightLag, dt);
  Place();
}

// The line from the camera to the track `seeAhead` ahead passes over the top with `clearance`
// once the camera is this much higher than `offset`: similar triangles over the ground point.
float FollowCamera::ClimbNeeded() const {
  if (!keepInView || !keepInView->gameObject()->activeInHierarchy()) return 0.0f;
  const Vector3 top = keepInView->position() - target->position();
  const float back = -offset.z;
  if (top.z >= seeAhead || seeAhead + back <= 0.0f) return 0.0f;
  const float height = (top.y + clearance) * (seeAhead + back) / (seeAhead - top.z);
  return std::clamp(height - offset.y, 0.0f, maxClimb);
}

void FollowCamera::Place() {
  const Vector3 base{followed.x * sideFollow, followed.y, followed.z};
  transform()->SetPosition(base + offset + Vector3(0.0f, climb, 0.0f));
  transform()->LookAt(base + Vector3(0.0f, lookHeight, lookAhead));
}
