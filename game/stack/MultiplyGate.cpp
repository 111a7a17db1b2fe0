/*
 * Captions the gate once in Awake and, on the rider's entry, changes the stack one piece at a time
 * through StackManager. After changing amount or signum, SetText must be called again.
 */
#include "game/stack/MultiplyGate.h"

#include <string>

#include "game/stack/StackManager.h"

void MultiplyGate::Awake() {
  coll = GetComponent<engine::Collider>();
  SetText();
}

void MultiplyGate::SetText() {
  const bool plus = signum == Signum::Plus;
  if (engine::TextMesh* caption = text.get())
    caption->text = (signum == Signum::Minus ? "-" : "+") + std::to_string(amount);
  if (engine::GameObject* shown = plusSprite.get()) shown->SetActive(plus);
  if (engine::GameObject* shown = minusSprite.get()) shown->SetActive(!plus);
}

void MultiplyGate::OnTriggerEnter(engine::Collider* other) {
  if (other && playerLayer.Contains(other->gameObject()->layer)) Sum();
}

void MultiplyGate::Sum() {
  // Switched off first, so that a second rider collider cannot count the gate again.
  if (engine::Collider* own = coll.get()) own->SetEnabled(false);
  StackManager* stack = StackManager::Instance.get();
  if (!stack) return;
  for (std::int32_t i = 0; i < amount; ++i) {
    if (signum == Signum::Minus) {
      // The result is ignored: a gate of -5 on two pieces just removes both.
      stack->StackDown();
    } else if (signum == Signum::Plus) {
      stack->StackUp();
    }
  }
}
