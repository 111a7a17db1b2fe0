/*
 * Runs the bound calls when a click reaches the button.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (interactable && isActiveAndEnabled()) InvokeAll(onClick);
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
