/*
 * Ties props to the level events through subscriptions made in OnEnable and cleared in OnDisable.
 * A prop that has hidden itself therefore needs enabling from elsewhere before it can hear the
 * next event.
 */
#include "game/props/LevelEventProps.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"

namespace {

// All three components must match, so (1, 1, 2) counts as a taken position.
bool IsUnset(engine::Vector3 p) {
  constexpr float kEps = 0.00001f;
  return std::fabs(p.x - 1) < kEps && std::fabs(p.y - 1) < kEps && std::fabs(p.z - 1) < kEps;
}

}  // namespace

void ResetPositionOnPrepareLevel::OnEnable() {
  events.Subscribe(GameManager::OnPrepareLevel, this, &ResetPositionOnPrepareLevel::Prepare);
}

void ResetPositionOnPrepareLevel::OnDisable() { events.Clear(); }

// The first call records the position, later calls return to it. Rotation is not recorded: it goes
// to identity.
void ResetPositionOnPrepareLevel::Prepare() {
  // A prop first seen at exactly (1, 1, 1) keeps taking its position anew: that value means "unset".
  if (IsUnset(startPos)) startPos = transform()->position();
  if (rb) {
    // Without zeroing both velocities the body would carry its old motion on from the restored
    // position.
    rb->SetAngularVelocity({0, 0, 0});
    rb->SetVelocity({0, 0, 0});
    rb->SetPosition(startPos);
    rb->SetRotation(engine::Quaternion::identity());
  }
  transform()->SetPositionAndRotation(startPos, engine::Quaternion::identity());
}

void DisableOnLevelEnd::OnEnable() { events.Subscribe(GameManager::OnLevelEnd, this, &DisableOnLevelEnd::LevelEnd); }

void DisableOnLevelEnd::OnDisable() { events.Clear(); }

void DisableOnLevelEnd::LevelEnd() { gameObject()->SetActive(false); }

void DisableOnPrepareLevel::OnEnable() { events.Subscribe(GameManager::OnPrepareLevel, this, &DisableOnPrepareLevel::Disable); }

void DisableOnPrepareLevel::OnDisable() { events.Clear(); }

void DisableOnPrepareLevel::Disable() { gameObject()->SetActive(false); }
