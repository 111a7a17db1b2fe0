/*
 * Deactivates its own object when a collider on one of the collisionLayer layers enters.
 */
#include "game/stack/RemoveOnTriggerEnter.h"

#include "engine/scene/GameObject.h"

void RemoveOnTriggerEnter::OnTriggerEnter(engine::Collider* other) {
  if (other && collisionLayer.Contains(other->gameObject()->layer)) gameObject()->SetActive(false);
}
