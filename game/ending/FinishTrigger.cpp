/*
 * Runs onEnter for each entering collider in playerLayer, with no once-only latch.
 */
#include "game/ending/FinishTrigger.h"

#include "engine/scene/GameObject.h"

void FinishTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || !playerLayer.Contains(other->gameObject()->layer)) return;
  engine::InvokeAll(onEnter);
}
