/*
 * Passes trigger contacts to the PipeRider on the collider's own object, one call per collider
 * event, since the rider counts its colliders inside pipes.
 */
#include "game/control/PipeZone.h"

#include "engine/scene/GameObject.h"
#include "game/control/PipeRider.h"

namespace {

PipeRider* RiderOf(engine::Collider* other) {
  return other ? other->gameObject()->GetComponent<PipeRider>() : nullptr;
}

}  // namespace

void PipeZone::OnTriggerEnter(engine::Collider* other) {
  if (PipeRider* rider = RiderOf(other)) rider->EnterPipe();
}

void PipeZone::OnTriggerExit(engine::Collider* other) {
  if (PipeRider* rider = RiderOf(other)) rider->ExitPipe();
}
