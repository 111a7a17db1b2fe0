/*
 * Sets the animator trigger each time a collider on one of the playerLayer layers enters.
 */
#include "game/stack/EnableOnTrigger.h"

void EnableOnTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || !playerLayer.Contains(other->gameObject()->layer)) return;
  if (engine::Animator* a = animator.get()) a->SetTrigger(activateHash);
}
