/*
 * A click flips the state of an enabled, interactable toggle; state and graphic are updated before
 * the bound calls run.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  InvokeAll(onValueChanged);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (interactable && isActiveAndEnabled()) SetIsOn(!isOn_);
}

}  // namespace engine
